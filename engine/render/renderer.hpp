#pragma once
// One drawn frame: the world at the quality level's resolution scale (multisampled when the level
// asks and the driver can) into an offscreen target, then the widgets at full resolution, kept in
// their own layer, which is laid over the world as it is scaled up into the window, in one pass. A world at full scale without multisampling is drawn straight into
// the window: every full-screen copy costs as much as a layer of widgets in a software
// rasteriser. A screenshot draws the last frame again, from the same scene and clock, into an
// offscreen picture of the window's size and reads that, so it shows exactly what was shown.
// Cameras with a target picture are drawn first, each into its own picture for the widgets to show.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/quality_settings.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/gl_unit_quad.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/ui_renderer.hpp"

namespace engine {

class Log;
class Scene;
class SpriteLibrary;

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL 3.3 (or GLES 3.0) context; false (logged) when the shaders fail.
  bool init(Log& log);
  // Draws `scene` (null: an empty frame) into the window's framebuffer of `width` × `height`
  // pixels (the caller swaps). `seconds` is real time, for blinking carets. The window's
  // framebuffer needs a depth buffer.
  void render(const Scene* scene, const QualityLevel& quality, const SpriteLibrary& sprites, int width, int height,
              double seconds);
  // The last frame as RGBA rows from top to bottom, drawn again offscreen from the arguments of the
  // last render() (its scene and sprites must still exist); false before the first frame.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // The world's picture in the last frame: width and height in pixels, samples (0: none).
  int worldWidth() const { return m_worldWidth; }
  int worldHeight() const { return m_worldHeight; }
  int worldSamples() const { return m_worldSamples; }
  // Whether the last frame drew the world straight into the window (no offscreen copy).
  bool worldDirect() const { return m_direct; }
  // The world pass (what it drew last).
  SceneRenderer& world() { return m_scene; }

 private:
  // What the last render() was asked to draw, for drawing it again.
  struct Request {
    const Scene* scene = nullptr;
    const SpriteLibrary* sprites = nullptr;
    const QualityLevel* quality = nullptr;
    int width = 1, height = 1;
    double seconds = 0;
  };

  // Draws the request into `target` (0: the window), which is the request's size.
  void draw(const Request& r, GLuint target);
  // Every active camera with a target picture draws into its own offscreen picture.
  void drawCameraPictures(const Scene& scene, const QualityLevel& quality);

  GlShader m_blit;
  GlUnitQuad m_quad;
  RenderTarget m_world, m_frame;
  SceneRenderer m_scene;
  UiRenderer m_ui;
  Request m_last;
  QualityLevel m_lastQuality;
  int m_worldWidth = 0, m_worldHeight = 0, m_worldSamples = 0;
  int m_maxSamples = -1;  // the driver's limit, asked once
  bool m_direct = false;
  std::map<std::string, std::unique_ptr<RenderTarget>> m_pictures;  // by picture name
  bool m_drawn = false;
  long long m_frames = 0;
};

}  // namespace engine
