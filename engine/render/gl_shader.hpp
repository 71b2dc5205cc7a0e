#pragma once
// A linked GLSL program. Sources are written without a #version line: build() puts the desktop
// header ("#version 330 core") in front, and the shaders use only what GLSL ES 3.00 also has (no
// layout qualifiers, attribute slots bound by name), so a phone build only swaps the header.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; `attributes` are bound to slots 0, 1, 2, ... in order. Errors go to the
  // log with the compiler's message; returns false then.
  bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
             const std::vector<std::string>& attributes, Log& log);
  // Built and linked.
  bool ready() const { return m_program != 0; }
  // Makes it the program for the next draws.
  void use() const { glUseProgram(m_program); }
  // Location of a uniform (cached), -1 when the program has none of that name.
  GLint uniform(const char* name);

 private:
  GLuint m_program = 0;
  std::map<std::string, GLint, std::less<>> m_uniforms;
};

// The line every shader source starts with on this platform.
extern const char* const kGlslHeader;

}  // namespace engine
