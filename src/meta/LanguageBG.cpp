/*
 * Sets the colour in OnEnable() alone, so a language change while it is shown appears only after
 * that runs again.
 */
#include "meta/LanguageBG.h"

#include "common/LocalizationPackage.h"
#include "meta/SetLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace rl {

void LanguageBG::OnEnable() {
  // With no image assigned, the one on this object is used.
  Image* target = image ? image.get() : gameObject().getComponent<Image>();
  if (!target || !button) return;
  target->color = button->_Language == LocalizationPackage::currentLanguage() ? Selected : Unselected;
}

}  // namespace rl
