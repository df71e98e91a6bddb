/*
 * Fills the GL function pointers by expanding the header's list into one lookup per symbol.
 */
#include "platform/render/GlApi.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace rl::gl {

bool load() {
// The return leaves load itself, so pointers after the first missing one stay unfetched.
#define RL_GL_LOAD(type, name, symbol)                                               \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));                     \
  if (!name) {                                                                       \
    log::error("render: OpenGL function {} is missing from the driver", #symbol);   \
    return false;                                                                    \
  }
  RL_GL_FUNCTIONS(RL_GL_LOAD)
#undef RL_GL_LOAD
  return true;
}

}  // namespace rl::gl
