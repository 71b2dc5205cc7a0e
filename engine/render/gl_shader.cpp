/*
 * Builds GLSL programs and looks up their uniforms. build() compiles both stages, binds the
 * attribute slots and links, and only then replaces the program held, so a failed rebuild leaves
 * the old one and its cached locations usable. All of it needs a current GL context, as does
 * destroying a built shader.
 */
#include "engine/render/gl_shader.hpp"

#include "engine/core/log.hpp"

namespace engine {

// Desktop GL 3.3 core. A GLES 3.0 build uses "#version 300 es\nprecision highp float;\n".
const char* const kGlslHeader = "#version 330 core\nprecision highp float;\n";

namespace {
GLuint compile(GLenum kind, const std::string& source, const std::string& name, Log& log) {
  const GLuint s = glCreateShader(kind);
  const std::string full = std::string(kGlslHeader) + source;
  const char* text = full.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log.line("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() {
  if (m_program) glDeleteProgram(m_program);
}

bool GlShader::build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                     const std::vector<std::string>& attributes, Log& log) {
  // Both stages compile before either is checked, so one call logs the errors of both.
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, log);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, log);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Slot bindings take effect at link time, so they must precede glLinkProgram.
  for (std::size_t i = 0; i < attributes.size(); ++i)
    glBindAttribLocation(p, static_cast<GLuint>(i), attributes[i].c_str());
  glLinkProgram(p);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log.line("shader " + name + " does not link: " + buf);
    glDeleteProgram(p);
    return false;
  }
  if (m_program) glDeleteProgram(m_program);
  m_program = p;
  // Cached locations belong to the replaced program and may differ in the new one.
  m_uniforms.clear();
  return true;
}

GLint GlShader::uniform(const char* name) {
  auto it = m_uniforms.find(name);
  if (it != m_uniforms.end()) return it->second;
  const GLint loc = glGetUniformLocation(m_program, name);
  // A -1 is cached too, so a missing name is queried once per build.
  m_uniforms.emplace(name, loc);
  return loc;
}

}  // namespace engine
