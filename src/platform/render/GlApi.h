#pragma once
// The OpenGL entry points the renderer uses, fetched through SDL_GL_GetProcAddress once a
// context exists. Going through SDL (not libGL's exported prototypes) keeps the same code
// working on GLES 3.0 devices and on drivers that export nothing beyond GL 1.1.
// Private to platform/render: nothing outside this module includes it.
#include <GL/glcorearb.h>

namespace rl::gl {

// clang-format off
#define RL_GL_FUNCTIONS(X) \
  X(PFNGLGETERRORPROC, GetError, glGetError) \
  X(PFNGLGETSTRINGPROC, GetString, glGetString) \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor) \
  X(PFNGLCLEARPROC, Clear, glClear) \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport) \
  X(PFNGLSCISSORPROC, Scissor, glScissor) \
  X(PFNGLENABLEPROC, Enable, glEnable) \
  X(PFNGLDISABLEPROC, Disable, glDisable) \
  X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc) \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask) \
  X(PFNGLCOLORMASKPROC, ColorMask, glColorMask) \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers, glDrawBuffers) \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer) \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset) \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc) \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace) \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace) \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays) \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray) \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers) \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer) \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData) \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData) \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader) \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource) \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader) \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv) \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog) \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader) \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram) \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader) \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram) \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv) \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog) \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram) \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram) \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i) \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f) \
  X(PFNGLUNIFORM2FVPROC, Uniform2fv, glUniform2fv) \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv) \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv) \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv) \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv) \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures) \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture) \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D) \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri) \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures) \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture) \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap) \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements) \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays) \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers) \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer) \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers) \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer) \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers) \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer) \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels) \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)
// clang-format on

#define RL_GL_DECLARE(type, name, symbol) inline type name = nullptr;
RL_GL_FUNCTIONS(RL_GL_DECLARE)
#undef RL_GL_DECLARE

// Fetches every entry point; false (and a log line naming the first missing one) on failure.
bool load();
// Counts backends: a GPU handle made under an earlier one is stale (its context is gone,
// or its ids now name something else) and is dropped without touching GL.
inline uint64_t generation = 0;
inline bool contextAlive = false;
inline bool isLive(uint64_t handleGeneration) { return contextAlive && handleGeneration == generation; }

}  // namespace rl::gl
