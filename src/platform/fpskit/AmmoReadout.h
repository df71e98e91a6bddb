#pragma once
// The HUD's ammunition text: rounds in the magazine and in reserve ("12 / 48"), or the
// reserve alone for a weapon without magazines.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class Text;

class AmmoReadout : public Component {
 public:
  Ref<Text> text;  // its own Text when unset
  bool showMagazines = true;

  void setAmmo(int magazine, int reserve);
  const std::string& shown() const { return shown_; }

  void Awake() override;

 private:
  std::string shown_;
};

}  // namespace rl
