#pragma once
// One drawn frame: the world into an offscreen target at the quality level's resolution scale
// (multisampled when the level asks and the driver can), scaled up into a window-sized frame
// picture, the widgets over it at full resolution, and the picture shown in the window. The
// frame picture stays until the next frame, so a screenshot reads exactly what was shown. Cameras
// with a target picture are drawn first, each into its own picture for the widgets to show.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_shader.hpp"
#include "engine/render/gl_unit_quad.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/ui_renderer.hpp"

namespace engine {

class Log;
class Scene;
class SpriteLibrary;
struct QualityLevel;

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL 3.3 (or GLES 3.0) context; false (logged) when the shaders fail.
  bool init(Log& log);
  // Draws `scene` (null: an empty frame) for a window of `width` × `height` pixels and copies it
  // to the window's framebuffer (the caller swaps). `seconds` is real time, for blinking carets.
  void render(const Scene* scene, const QualityLevel& quality, const SpriteLibrary& sprites, int width, int height,
              double seconds);
  // The last frame as RGBA rows from top to bottom; false before the first frame.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  // The world's offscreen picture in the last frame: width and height in pixels, samples (0: none).
  int worldWidth() const { return m_world.width(); }
  int worldHeight() const { return m_world.height(); }
  int worldSamples() const { return m_world.samples(); }
  // The world pass (what it drew last).
  SceneRenderer& world() { return m_scene; }

 private:
  // Every active camera with a target picture draws into its own offscreen picture.
  void drawCameraPictures(const Scene& scene, const QualityLevel& quality);

  GlShader m_blit;
  GlUnitQuad m_quad;
  RenderTarget m_world, m_frame;
  SceneRenderer m_scene;
  UiRenderer m_ui;
  std::map<std::string, std::unique_ptr<RenderTarget>> m_pictures;  // by picture name
  bool m_drawn = false;
  long long m_frames = 0;
};

}  // namespace engine
