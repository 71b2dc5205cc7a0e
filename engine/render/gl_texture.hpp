#pragma once
// Sampling of the bound 2D texture as every texture of the renderer uses it: linear magnification,
// edges clamped (no wrap-around seams on quads), and the given minification filter.

#include <epoxy/gl.h>

namespace engine {

inline void setClampedLinearSampling(GLint minFilter = GL_LINEAR) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
