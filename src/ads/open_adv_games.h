#pragma once
// A more-games button: opens the store page of the package id the button gives.
#include "platform/core/Component.h"

#include <string>

namespace rl {

class open_adv_games : public Component {
 public:
  void open_link(const std::string& pkg_id);
};

}  // namespace rl
