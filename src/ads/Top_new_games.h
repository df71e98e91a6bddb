#pragma once
// The top-new-games button: opens the store page of one of the five games the in-house
// interstitial promotes. Without a connection or a promotion client the button goes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Get_Data_From_Server;

class Top_new_games : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;

  void Start() override;
  void open_top_new_game();
};

}  // namespace rl
