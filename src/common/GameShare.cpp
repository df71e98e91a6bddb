/*
 * Puts a translated line about the game on the clipboard, with the store link after it when one is
 * set.
 */
#include "common/GameShare.h"

#include "common/Language_Changer_Manager.h"
#include "common/links.h"
#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"

namespace rl {

std::string shareText() {
  // Must come before rate_us_link is read below, or the link could be missing.
  links::ensureLoaded();
  std::string text = Language_Changer_Manager::translateLogical("Take the ridge with me in Ridgeline, a sniper shooter:");
  if (!links::rate_us_link.empty()) text += " " + links::rate_us_link;
  return text;
}

bool shareTheGame() {
  const bool copied = copyToClipboard(shareText());
  if (copied)
    log::info("the share text is on the clipboard");
  else
    log::info("sharing: the share text could not be copied");
  return copied;
}

}  // namespace rl
