#pragma once
// The depth picture of the scene seen from the sun, for shadows: a square depth texture that the
// lit pass compares against (hardware depth comparison with linear filtering gives soft edges).
// Sixteen bits a texel: over the light's 300 m a step is 5 mm, a tenth of the receivers' bias, and
// half the memory a lookup walks through than with 24 bits.

#include <epoxy/gl.h>

namespace engine {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)creates the texture when the size changed; `size` in texels per side.
  void ensure(int size);
  // Makes the depth texture the drawing target with drawing held to the texels [x0, x1) × [y0, y1)
  // by the scissor (left on for the caller to turn off), cleared there.
  void bindForDrawing(int x0, int y0, int x1, int y1) const;
  // The depth texture, for sampling with comparison.
  GLuint texture() const { return m_texture; }
  // Texels per side (0 before ensure()).
  int size() const { return m_size; }

 private:
  void release();
  GLuint m_fbo = 0, m_texture = 0;
  int m_size = 0;
};

}  // namespace engine
