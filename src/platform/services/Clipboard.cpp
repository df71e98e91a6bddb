/*
 * Checks for SDL's video subsystem before handing the text over, so both ways to fail end in a
 * logged warning and false.
 */
#include "platform/services/Clipboard.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace rl {

bool copyToClipboard(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log::warn("no clipboard without a window; nothing copied");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log::warn("the clipboard refused the text: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace rl
