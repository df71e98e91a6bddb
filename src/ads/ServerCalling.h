#pragma once
// Put in later scenes: asks the in-house ad server client again for whatever has not
// arrived yet (the promotion list; else the icon sheet and a second picture).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Get_Data_From_Server;

class ServerCalling : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;

  void Awake() override { findClient(); }
  void OnEnable() override { findClient(); }
  void Start() override;

 private:
  void findClient();
};

}  // namespace rl
