#pragma once
// A package-language button of the settings screen: applying it makes its language the
// package's current one, when the package knows it.
#include "platform/core/Component.h"

#include <string>

namespace rl {

class SetLanguage : public Component {
 public:
  std::string _Language;  // the package's name of the language

  // True when the package took the language.
  bool apply() const;
};

}  // namespace rl
