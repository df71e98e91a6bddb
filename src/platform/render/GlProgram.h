#pragma once
// A linked shader program with its uniform locations looked up once.
// Private to platform/render.
#include "platform/render/GlApi.h"

#include <string>
#include <unordered_map>

namespace rl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `header` is the version line(s) for desktop GL or GLES. False, logged, on errors.
  bool build(const char* name, const std::string& header, const char* vertex, const char* fragment);
  void use() const { gl::UseProgram(id_); }
  GLint uniform(const char* name);
  GLuint id() const { return id_; }
  // Deletes the program while the context is still there.
  void release();

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace rl
