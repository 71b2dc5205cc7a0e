#include "engine/render/widget_layer.hpp"

#include <algorithm>

namespace engine {

namespace {

const char* const kCopyVertex = R"(
in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uWindow;
void main() {
  vec2 p = uRect.xy + aCorner * uRect.zw;
  gl_Position = vec4(p.x / uWindow.x * 2.0 - 1.0, 1.0 - p.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// The picture is the window's size, so each pixel reads its own texel, unfiltered.
const char* const kCopyFragment = R"(
uniform sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

// The world below, filtered up from its smaller size, and the widgets over it, unblended.
const char* const kOverFragment = R"(
uniform sampler2D uLayer;
uniform sampler2D uUnder;
uniform vec2 uWindow;
out vec4 fragColor;
void main() {
  vec4 w = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
  vec3 world = texture(uUnder, gl_FragCoord.xy / uWindow).rgb;
  fragColor = vec4(w.rgb + world * (1.0 - w.a), 1.0);
}
)";

// The world alone, filtered up, where no widget covers the window: the same lookup as above.
const char* const kWorldFragment = R"(
uniform sampler2D uUnder;
uniform vec2 uWindow;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uUnder, gl_FragCoord.xy / uWindow).rgb, 1.0); }
)";

// Past this share of changed tiles one redraw of everything is cheaper than many small ones.
constexpr float kRedrawAllShare = 0.6f;
// Quads looked ahead for the next match after a change.
constexpr std::size_t kLookAhead = 24;

// OpenGL's scissor counts rows from the bottom.
void scissor(const PixelRect& r, int height) { glScissor(r.x, height - r.y - r.h, r.w, r.h); }

}  // namespace

bool WidgetLayer::init(Log& log) {
  if (!m_copy.build("widget layer copy", kCopyVertex, kCopyFragment, {"aCorner"}, log) ||
      !m_over.build("widget layer over the world", kCopyVertex, kOverFragment, {"aCorner"}, log) ||
      !m_world.build("world without widgets", kCopyVertex, kWorldFragment, {"aCorner"}, log))
    return false;
  m_quad.create();
  return true;
}

void WidgetLayer::draw(const std::vector<WidgetQuad>& quads, int width, int height, float scale, const Painter& paint,
                       GLuint under) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  if (width != m_width || height != m_height || scale != m_scale || !m_valid) {
    m_width = width;
    m_height = height;
    m_scale = scale;
    m_dirty.reset(width, height);
    m_dirty.markAll();
  } else {
    m_dirty.reset(width, height);
    markChanges(m_previous, quads, scale, m_dirty);
  }
  m_redrawn = m_dirty.marked();
  if (m_redrawn > 0) {
    m_picture.ensure(width, height, 0, false);
    m_picture.bind();
    redraw(quads, scale, paint);
  }
  m_previous = quads;
  m_valid = true;
  if (under) compositeOver(quads, scale, under, static_cast<GLuint>(target));
  else composite(quads, scale, static_cast<GLuint>(target));
}

void WidgetLayer::compositeOver(const std::vector<WidgetQuad>& quads, float scale, GLuint under, GLuint target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, m_width, m_height);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, under);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_picture.texture());
  m_quad.bind();
  // Each pixel is written once: where widgets cover the window the layer is laid over the world,
  // elsewhere the world alone is scaled up (a lookup fewer for every pixel there).
  m_covered.reset(m_width, m_height);
  for (const WidgetQuad& q : quads) m_covered.mark(q.bounds(scale));
  for (const bool covered : {true, false}) {
    GlShader& shader = covered ? m_over : m_world;
    shader.use();
    glUniform2f(shader.uniform("uWindow"), static_cast<float>(m_width), static_cast<float>(m_height));
    glUniform1i(shader.uniform("uUnder"), 1);
    if (covered) glUniform1i(shader.uniform("uLayer"), 0);
    for (const PixelRect& r : m_covered.runs(covered)) {
      glUniform4f(shader.uniform("uRect"), static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                  static_cast<float>(r.h));
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
  }
  glBindVertexArray(0);
}

void WidgetLayer::markChanges(const std::vector<WidgetQuad>& was, const std::vector<WidgetQuad>& quads, float scale,
                              WidgetTiles& dirty) {
  // The two lists are matched in order, a quad to an equal one; only unmatched quads mark their
  // tiles. A pixel that no unmatched quad touches is covered by the same quads in the same order
  // in both frames, so it comes out the same. After a mismatch the match picks up again at the
  // nearest equal quad a few places ahead in either list (a quad shown or hidden), else the two
  // quads count as one changed into the other.
  std::size_t i = 0, j = 0;
  while (i < was.size() && j < quads.size()) {
    if (quads[j] == was[i]) {
      ++i;
      ++j;
      continue;
    }
    std::size_t skipWas = 0, skipNow = 0;
    for (std::size_t k = 1; k <= kLookAhead && !skipWas && !skipNow; ++k) {
      if (i + k < was.size() && was[i + k] == quads[j]) skipWas = k;
      else if (j + k < quads.size() && quads[j + k] == was[i]) skipNow = k;
    }
    if (!skipWas && !skipNow) skipWas = skipNow = 1;
    for (; skipWas > 0; --skipWas) dirty.mark(was[i++].bounds(scale));
    for (; skipNow > 0; --skipNow) dirty.mark(quads[j++].bounds(scale));
  }
  for (; i < was.size(); ++i) dirty.mark(was[i].bounds(scale));
  for (; j < quads.size(); ++j) dirty.mark(quads[j].bounds(scale));
  for (const WidgetQuad& q : quads)
    if (q.live) dirty.mark(q.bounds(scale));
}

void WidgetLayer::redraw(const std::vector<WidgetQuad>& quads, float scale, const Painter& paint) {
  if (static_cast<float>(m_redrawn) > kRedrawAllShare * static_cast<float>(m_dirty.count())) m_dirty.markAll();
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glEnable(GL_BLEND);
  // Colour goes in premultiplied (the picture starts clear), coverage adds up as "over".
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const PixelRect& run : m_dirty.runs()) {
    scissor(run, m_height);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const WidgetQuad& q : quads) {
      const PixelRect part = q.bounds(scale).intersect(run);
      if (part.empty()) continue;
      scissor(part, m_height);
      paint(q);
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

void WidgetLayer::composite(const std::vector<WidgetQuad>& quads, float scale, GLuint target) {
  m_covered.reset(m_width, m_height);
  for (const WidgetQuad& q : quads) m_covered.mark(q.bounds(scale));
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, m_width, m_height);
  if (m_covered.marked() == 0) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m_copy.use();
  glUniform2f(m_copy.uniform("uWindow"), static_cast<float>(m_width), static_cast<float>(m_height));
  glUniform1i(m_copy.uniform("uLayer"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_picture.texture());
  m_quad.bind();
  for (const PixelRect& r : m_covered.runs()) {
    glUniform4f(m_copy.uniform("uRect"), static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                static_cast<float>(r.h));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glBindVertexArray(0);
}

}  // namespace engine
