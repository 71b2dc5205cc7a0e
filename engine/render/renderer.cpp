#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/platform/quality_settings.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

const char* const kBlitVertex = R"(
in vec2 aCorner;
out vec2 vUv;
void main() {
  vUv = aCorner;
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb, 1.0); }
)";

constexpr long long kCollectEvery = 300;  // frames between freeing the buffers of dropped meshes

}  // namespace

Renderer::~Renderer() = default;

bool Renderer::init(Log& log) {
  if (!m_blit.build("frame copy", kBlitVertex, kBlitFragment, {"aCorner"}, log)) return false;
  if (!m_scene.init(log) || !m_ui.init(log)) return false;
  m_quad.create();
  return true;
}

void Renderer::render(const Scene* scene, const QualityLevel& quality, const SpriteLibrary& sprites, int width,
                      int height, double seconds) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float scale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
  const int ww = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int wh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));

  if (scene) drawCameraPictures(*scene, quality);

  // The world, at the quality's resolution.
  m_world.ensure(ww, wh, quality.msaa, true);
  m_world.bind();
  if (scene) {
    m_scene.draw(*scene, quality, ww, wh);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  m_world.resolve();

  // Scaled up into the window-sized frame, then the widgets at full resolution.
  m_frame.ensure(width, height, 0, false);
  m_frame.bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  m_blit.use();
  glUniform1i(m_blit.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_world.texture());
  m_quad.draw();
  glBindVertexArray(0);
  if (scene) m_ui.draw(*scene, sprites, width, height, seconds);
  m_ui.endFrame();

  // Shown in the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.readFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m_drawn = true;
  if (++m_frames % kCollectEvery == 0) m_scene.collectMeshes();
}

void Renderer::drawCameraPictures(const Scene& scene, const QualityLevel& quality) {
  std::map<std::string, bool> drawn;
  for (Camera* c : scene.findComponents<Camera>()) {
    if (c->targetPicture.empty() || !c->isActiveAndEnabled() || drawn.count(c->targetPicture)) continue;
    std::unique_ptr<RenderTarget>& target = m_pictures[c->targetPicture];
    if (!target) target = std::make_unique<RenderTarget>();
    const int w = std::clamp(c->targetWidth, 1, 2048), h = std::clamp(c->targetHeight, 1, 2048);
    target->ensure(w, h, 0, true);
    target->bind();
    m_scene.draw(scene, quality, w, h, c);
    drawn[c->targetPicture] = true;
    m_ui.setLivePicture(c->targetPicture, target->texture(), c->mirrored);
  }
  // A picture whose camera is off shows nothing live (the widget falls back to its sprite).
  for (auto& [name, target] : m_pictures)
    if (!drawn.count(name)) m_ui.setLivePicture(name, 0, false);
}

bool Renderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  if (!m_drawn) return false;
  width = m_frame.width();
  height = m_frame.height();
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> upside(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.readFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL rows run bottom to top; pictures run top to bottom. The frame is opaque.
  rgba.resize(upside.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(upside.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine
