/*
 * Fills the table of GL function pointers by asking SDL for each listed name, giving up at the
 * first it cannot find.
 */
#include "engine/render/gl/gl_api.h"

#include <SDL2/SDL.h>

namespace hh::gl {

bool Api::Load(std::string* missing) {
// Expands once per list entry; after a failure the members before the missing one are set and the
// rest stay null.
#define HH_GL_LOAD(upper, name)                                                             \
  name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name));          \
  if (!name) {                                                                              \
    if (missing) *missing = "gl" #name;                                                     \
    return false;                                                                           \
  }
  HH_GL_FUNCTIONS(HH_GL_LOAD)
#undef HH_GL_LOAD
  return true;
}

}  // namespace hh::gl
