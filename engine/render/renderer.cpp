/*
 * Each frame goes through one routine, draw(), whether it is bound for the window or for a
 * screenshot. render() stores its arguments in m_last and draws them into framebuffer 0, while
 * readFrame() replays m_last into an offscreen target and reads the pixels back. Within draw(),
 * camera pictures come first, then the world, then the widgets that may show those pictures.
 * init() must have succeeded before any of this.
 */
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

// The corner, running from 0 to 1, doubles as the texture coordinate: (0, 0) lands at clip
// position (-1, -1) and (1, 1) at (1, 1).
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
  // Copied because m_last keeps a pointer to it for readFrame(), by when the caller's object may
  // be gone. The scene and sprites are not copied.
  m_lastQuality = quality;
  // A window of 0 × 0 pixels becomes 1 × 1, so targets and aspect ratios stay valid.
  m_last = {scene, &sprites, &m_lastQuality, std::max(width, 1), std::max(height, 1), seconds};
  draw(m_last, 0);
  // Called here rather than in draw(), so a replay by readFrame() does not end the widgets' frame
  // a second time.
  m_ui.endFrame();
  m_drawn = true;
  if (++m_frames % kCollectEvery == 0) m_scene.collectMeshes();
}

void Renderer::draw(const Request& r, GLuint target) {
  const QualityLevel& quality = *r.quality;
  const float scale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
  // Rounded to the nearest pixel: 1366 wide at scale 0.5 gives 683. The lower bound keeps a tiny
  // window from rounding down to 0.
  m_worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.width) * scale)));
  m_worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.height) * scale)));
  if (m_maxSamples < 0) glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
  m_worldSamples = quality.msaa > 1 && m_maxSamples > 1 ? std::min(quality.msaa, m_maxSamples) : 0;
  m_direct = m_worldWidth == r.width && m_worldHeight == r.height && m_worldSamples == 0;
  // Has to precede the bind below, since it binds framebuffers of its own. It also runs before the
  // main view because each m_scene.draw() resets the counts that world() reports.
  if (r.scene) drawCameraPictures(*r.scene, quality);

  if (m_direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, r.width, r.height);
  } else {
    m_world.ensure(m_worldWidth, m_worldHeight, m_worldSamples, true);
    m_world.bind();
  }
  if (r.scene) {
    m_scene.draw(*r.scene, quality, m_worldWidth, m_worldHeight);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!m_direct && r.scene && m_ui.ready()) {
    // Scaled up into the target in the same pass that lays the widgets over it.
    m_world.resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    m_ui.draw(*r.scene, *r.sprites, r.width, r.height, r.seconds, m_world.texture());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (!m_direct) {
    // Scaled up into the target.
    m_world.resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, r.width, r.height);
    glDisable(GL_DEPTH_TEST);
    // The world pass leaves blending on after its transparent items.
    glDisable(GL_BLEND);
    m_blit.use();
    glUniform1i(m_blit.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_world.texture());
    m_quad.draw();
    glBindVertexArray(0);
  }
  // The widgets at full resolution.
  if (r.scene) m_ui.draw(*r.scene, *r.sprites, r.width, r.height, r.seconds);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawCameraPictures(const Scene& scene, const QualityLevel& quality) {
  std::map<std::string, bool> drawn;
  for (Camera* c : scene.findComponents<Camera>()) {
    // When several active cameras name the same picture, the first one found draws it and the rest
    // are skipped.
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

bool Renderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!m_drawn) return false;
  width = m_last.width;
  height = m_last.height;
  m_frame.ensure(width, height, 0, true);
  draw(m_last, m_frame.readFramebuffer());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> upside(row * static_cast<std::size_t>(height));
  // draw() finishes with framebuffer 0 bound, so the picture has to be bound again for reading.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.readFramebuffer());
  // Rows of four-byte pixels are already multiples of 4, so no padding is added and `row` is the
  // exact stride.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL rows run bottom to top; pictures run top to bottom. The frame is opaque.
  rgba.resize(upside.size());
  // With a height of 3, output row 0 comes from row 2 of the read pixels.
  for (int y = 0; y < height; ++y)
    std::copy_n(upside.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine
