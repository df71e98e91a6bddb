/*
 * Compiles a vertex and a fragment source under a common header, links them and remembers uniform
 * locations by name. A failure at any stage is logged with the driver's message, and the GL
 * objects made so far are deleted. build must succeed before use or uniform mean anything.
 */
#include "platform/render/GlProgram.h"

#include "platform/core/Log.h"

#include <vector>

namespace rl {
namespace {

GLuint compile(const char* name, GLenum type, const std::string& source) {
  GLuint shader = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zeroed byte, so an empty driver log still prints as a terminated string.
    std::vector<char> info(static_cast<std::size_t>(std::max(length, 1)));
    gl::GetShaderInfoLog(shader, length, nullptr, info.data());
    log::error("render: {} {} shader does not compile: {}", name,
               type == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
  if (id_ && gl::contextAlive) gl::DeleteProgram(id_);
  id_ = 0;
  // Locations belong to one linked program and mean nothing for the next.
  uniforms_.clear();
}

bool GlProgram::build(const char* name, const std::string& header, const char* vertex,
                      const char* fragment) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, header + vertex);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, header + fragment);
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return false;
  }
  id_ = gl::CreateProgram();
  gl::AttachShader(id_, vs);
  gl::AttachShader(id_, fs);
  gl::LinkProgram(id_);
  // An attached shader is only marked here; GL frees it along with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    gl::GetProgramInfoLog(id_, sizeof info, nullptr, info);
    log::error("render: {} shader does not link: {}", name, info);
    gl::DeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = gl::GetUniformLocation(id_, name);
  // A missing name is stored as -1 as well, so GL is asked only once.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace rl
