// The one shader set of the GL backend, written in GLSL ES 3.00; the backend prepends the #version
// line of the context (ES 3.00 or 3.30 core). One program serves lit meshes, unlit particles and 2D.
#pragma once

namespace hh::gl {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;

}  // namespace hh::gl
