#pragma once
// A unit square (corners 0..1) in a vertex array, attribute slot 0: the shape every full-screen
// copy and every widget quad is drawn from.

#include <epoxy/gl.h>

namespace engine {

class GlUnitQuad {
 public:
  GlUnitQuad() = default;
  ~GlUnitQuad();
  GlUnitQuad(const GlUnitQuad&) = delete;
  GlUnitQuad& operator=(const GlUnitQuad&) = delete;

  void create();  // needs a current GL context
  void bind() const { glBindVertexArray(m_vao); }
  // Draws it as a triangle strip with the bound program.
  void draw() const;

 private:
  GLuint m_vao = 0, m_vbo = 0;
};

}  // namespace engine
