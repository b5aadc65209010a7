// GL entry points loaded through SDL_GL_GetProcAddress. Only the subset that OpenGL ES 3.0 and
// OpenGL 3.3 core share is listed, so one code path serves both. Private to the GL backend.
#pragma once

// Has to stand before the include: at 0 the header declares the PFNGL types but no prototypes, so
// calls can go through Api's members and nothing needs linking against a GL library.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace hh::gl {

// The single list of functions, handed to whatever macro is passed as X. The first name builds the
// pointer type, the second the member and, with gl in front, the string to look up: CLEAR, Clear
// gives PFNGLCLEARPROC, Clear and "glClear". A new entry here is both declared and loaded, and
// since Load fails on one missing name, it has to exist in ES 3.0 and in GL 3.3 core alike.
#define HH_GL_FUNCTIONS(X)                                                                                 \
  X(ACTIVETEXTURE, ActiveTexture) X(ATTACHSHADER, AttachShader) X(BINDBUFFER, BindBuffer)                \
  X(BINDFRAMEBUFFER, BindFramebuffer) X(BINDRENDERBUFFER, BindRenderbuffer) X(BINDTEXTURE, BindTexture)  \
  X(BINDVERTEXARRAY, BindVertexArray) X(BLENDFUNCSEPARATE, BlendFuncSeparate) X(BUFFERDATA, BufferData) \
  X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus) X(CLEAR, Clear) X(CLEARCOLOR, ClearColor)            \
  X(COMPILESHADER, CompileShader) X(CREATEPROGRAM, CreateProgram) X(CREATESHADER, CreateShader)          \
  X(CULLFACE, CullFace) X(DELETEBUFFERS, DeleteBuffers) X(DELETEFRAMEBUFFERS, DeleteFramebuffers)        \
  X(DELETEPROGRAM, DeleteProgram) X(DELETERENDERBUFFERS, DeleteRenderbuffers)                            \
  X(DELETESHADER, DeleteShader) X(DETACHSHADER, DetachShader) X(DELETETEXTURES, DeleteTextures)                                        \
  X(DELETEVERTEXARRAYS, DeleteVertexArrays) X(DEPTHFUNC, DepthFunc) X(DEPTHMASK, DepthMask)              \
  X(DISABLE, Disable) X(DRAWELEMENTS, DrawElements) X(ENABLE, Enable)                                    \
  X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer) \
  X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D) X(FRONTFACE, FrontFace) X(GENBUFFERS, GenBuffers)        \
  X(GENFRAMEBUFFERS, GenFramebuffers) X(GENRENDERBUFFERS, GenRenderbuffers) X(GENTEXTURES, GenTextures)  \
  X(GENVERTEXARRAYS, GenVertexArrays) X(GETERROR, GetError) X(GETPROGRAMINFOLOG, GetProgramInfoLog)      \
  X(GETPROGRAMIV, GetProgramiv) X(GETSHADERINFOLOG, GetShaderInfoLog) X(GETSHADERIV, GetShaderiv)        \
  X(GETSTRING, GetString) X(GETUNIFORMLOCATION, GetUniformLocation) X(LINKPROGRAM, LinkProgram)          \
  X(PIXELSTOREI, PixelStorei) X(READPIXELS, ReadPixels) X(RENDERBUFFERSTORAGE, RenderbufferStorage)      \
  X(SCISSOR, Scissor) X(SHADERSOURCE, ShaderSource) X(TEXIMAGE2D, TexImage2D)                            \
  X(TEXPARAMETERI, TexParameteri) X(TEXSUBIMAGE2D, TexSubImage2D) X(UNIFORM1F, Uniform1f)                \
  X(UNIFORM1I, Uniform1i) X(UNIFORM1IV, Uniform1iv) X(UNIFORM3FV, Uniform3fv) X(UNIFORM4FV, Uniform4fv)  \
  X(UNIFORMMATRIX3FV, UniformMatrix3fv) X(UNIFORMMATRIX4FV, UniformMatrix4fv) X(USEPROGRAM, UseProgram)  \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer) X(VIEWPORT, Viewport) X(UNIFORM1FV, Uniform1fv)           \
  X(GENERATEMIPMAP, GenerateMipmap) X(BUFFERSUBDATA, BufferSubData) X(FLUSH, Flush) X(FINISH, Finish)    \
  X(UNIFORM2FV, Uniform2fv) X(DRAWBUFFERS, DrawBuffers) X(READBUFFER, ReadBuffer) X(POLYGONOFFSET, PolygonOffset) \
  X(COLORMASK, ColorMask)

// The members are null until Load has run with a context current, so nothing may be called through
// them before it has returned true.
struct Api {
// Turns an entry into a member: FLUSH, Flush becomes a PFNGLFLUSHPROC called Flush that starts as
// null.
#define HH_GL_MEMBER(upper, name) PFNGL##upper##PROC name = nullptr;
  HH_GL_FUNCTIONS(HH_GL_MEMBER)
#undef HH_GL_MEMBER

  // Loads every entry point of the current context; false with the first missing name.
  bool Load(std::string* missing);
};

}  // namespace hh::gl
