/*
 * Owns the OpenGL objects of an offscreen picture and rebuilds them when its size, sample count or
 * depth use changes. The order of use is ensure(), bind(), draw, then resolve() before the texture
 * is read. Without multisampling, drawing goes straight into the texture; with it, drawing goes
 * into a renderbuffer and resolve() blits that into the texture through a second framebuffer. Each
 * call, the destructor included, needs the OpenGL context current.
 */
#include "engine/render/render_target.hpp"

#include "engine/render/gl_texture.hpp"

#include <algorithm>

namespace engine {

namespace {
GLuint makeColorTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // The null pointer reserves storage only; the contents are undefined until something is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  setClampedLinearSampling();
  return t;
}
}  // namespace

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
  if (m_texture) glDeleteTextures(1, &m_texture);
  if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
  if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
  // Zero means "none" elsewhere: ensure() rebuilds on a zero `m_fbo`, and resolve() and
  // readFramebuffer() take a zero `m_resolveFbo` as not multisampled.
  m_fbo = m_resolveFbo = m_texture = m_colorBuffer = m_depthBuffer = 0;
}

void RenderTarget::ensure(int width, int height, int samples, bool depth) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 where the driver offers 4 gives 4. The clamped count is what gets stored, so the
  // same request next time matches and returns early.
  samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (samples < 2) samples = 0;
  if (m_fbo && width == m_width && height == m_height && samples == m_samples && depth == m_depth) return;
  GLint previous = 0;  // the caller's drawing target stays bound
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // These framebuffers are about to be deleted and cannot be bound again, so the default one is
  // restored instead; the caller then has to call bind() to go on drawing here.
  if (static_cast<GLuint>(previous) == m_fbo || static_cast<GLuint>(previous) == m_resolveFbo) previous = 0;
  release();
  m_width = width;
  m_height = height;
  m_samples = samples;
  m_depth = depth;
  m_texture = makeColorTexture(width, height);
  glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  if (samples) {
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    if (samples)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
  }
  if (samples) {
    glGenFramebuffers(1, &m_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glViewport(0, 0, m_width, m_height);
}

void RenderTarget::resolve() const {
  if (!m_resolveFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
  glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the default framebuffer bound, not the one bound before; without multisampling the
  // early return leaves the binding alone.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
