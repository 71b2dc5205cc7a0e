/*
 * Keeps one depth texture and its framebuffer as a pair, rebuilt only when the requested size
 * changes. ensure() has to come before bindForDrawing(), since until then m_fbo is 0, which names
 * the default framebuffer.
 */
#include "engine/render/shadow_map.hpp"

#include <algorithm>

#include "engine/render/gl_texture.hpp"

namespace engine {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_texture) glDeleteTextures(1, &m_texture);
  // Zeroed names make a second release() harmless and force the next ensure() to build anew.
  m_fbo = m_texture = 0;
  m_size = 0;
}

void ShadowMap::ensure(int size) {
  if (m_fbo && size == m_size) return;
  GLint previous = 0;  // the caller's drawing target stays bound
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // Binding a deleted framebuffer name is a GL error, so 0 is restored instead.
  if (static_cast<GLuint>(previous) == m_fbo) previous = 0;  // about to be deleted
  release();
  m_size = size;
  glGenTextures(1, &m_texture);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  setClampedLinearSampling();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
  // Depth only: GLES 3.0 takes glDrawBuffers with GL_NONE the same way.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void ShadowMap::bindForDrawing(int x0, int y0, int x1, int y1) const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glViewport(0, 0, m_size, m_size);
  glEnable(GL_SCISSOR_TEST);
  // An empty range such as x0 = 40, x1 = 30 gives width 0; a negative width would be rejected,
  // leaving the old scissor.
  glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
