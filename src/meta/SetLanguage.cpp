/*
 * Switches the language only when the package knows its name; otherwise returns false and sets
 * nothing.
 */
#include "meta/SetLanguage.h"

#include "common/LocalizationPackage.h"

namespace rl {

bool SetLanguage::apply() const {
  if (!LocalizationPackage::knows(_Language)) return false;
  return LocalizationPackage::setCurrentLanguage(_Language);
}

}  // namespace rl
