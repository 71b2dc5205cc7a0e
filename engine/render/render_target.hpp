#pragma once
// An offscreen picture to draw into: a colour texture with a depth buffer, optionally
// multisampled (drawn into multisample buffers, then resolved into the texture).

#include <epoxy/gl.h>

namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the buffers when the size or sample count changed. `samples` 0 or 1 means none;
  // more is clamped to what the driver offers. `depth` adds a depth buffer.
  void ensure(int width, int height, int samples, bool depth);
  // Makes this the drawing target with a viewport covering it.
  void bind() const;
  // Copies multisampled drawing into the texture (nothing to do without multisampling).
  void resolve() const;
  // The colour texture (after resolve()).
  GLuint texture() const { return m_texture; }
  // The framebuffer to read finished pixels from.
  GLuint readFramebuffer() const { return m_resolveFbo ? m_resolveFbo : m_fbo; }
  // Size in pixels and samples per pixel (0: not multisampled).
  int width() const { return m_width; }
  int height() const { return m_height; }
  int samples() const { return m_samples; }

 private:
  void release();

  GLuint m_fbo = 0;         // drawn into
  GLuint m_resolveFbo = 0;  // holds the texture when m_fbo is multisampled
  GLuint m_texture = 0;
  GLuint m_colorBuffer = 0, m_depthBuffer = 0;
  int m_width = 0, m_height = 0, m_samples = 0;
  bool m_depth = false;
};

}  // namespace engine
