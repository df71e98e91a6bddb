#pragma once
// A helicopter's wreck: 2 s after it is put down it breaks up, the second stage of the
// wreck and an explosion appear where it lies. The wreck itself stays.
#include "enemies/Messages.h"
#include "platform/core/Component.h"

#include <string>

namespace rl {

class heli_blast : public Component {
 public:
  static constexpr float kDelaySeconds = 2.0f;
  std::string destroyedObj;  // the second stage
  std::string Exp;           // the explosion

  void destory();
  bool broken() const { return broken_; }

  void Start() override;

  RL_MESSAGES(heli_blast, {msg::enemies::destory, &heli_blast::destory})

 private:
  bool broken_ = false;
};

}  // namespace rl
