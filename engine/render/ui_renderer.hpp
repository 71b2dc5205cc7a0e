#pragma once
// Draws the widgets of a scene over the world, in the widget layer's drawing order: images (plain
// rounded rectangles or sprites, tinted, with horizontal, vertical or radial fill), texts,
// sliders (track, fill, handle) and input fields (box, text or placeholder, caret when focused).
// Positions are canvas pixels (720 high), scaled to the window's pixels. The frame's quads are
// gathered first and handed to the widget layer, which draws again only what changed.

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/render/gl_shader.hpp"
#include "engine/render/gl_unit_quad.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/render/widget_layer.hpp"
#include "engine/render/widget_quad.hpp"
#include "engine/ui/image.hpp"

namespace engine {

class GameObject;
class InputField;
class Log;
class Scene;
class Slider;
class SpriteLibrary;
class Text;
struct Picture;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Builds the shader and the quad and starts the fonts; false (logged) when the shader fails.
  bool init(Log& log);
  // Draws over the bound target of `width` × `height` window pixels. `seconds` is a real-time
  // clock for the caret's blinking. With an `under` texture (the world drawn smaller) the target is
  // filled with it, scaled up, and the widgets over it in one pass.
  void draw(const Scene& scene, const SpriteLibrary& sprites, int width, int height, double seconds,
            GLuint under = 0);
  // Makes image widgets whose sprite is `name` show `texture` (an OpenGL picture, bottom row
  // first), flipped left to right when `mirrored`; a null texture forgets the name.
  void setLivePicture(const std::string& name, GLuint texture, bool mirrored);
  // Whether draw() can draw (its shaders were built).
  bool ready() const { return m_variants[0].ready(); }
  // Ends a frame: unused text and sprite textures are freed after a while.
  void endFrame();
  // The text textures the widgets use.
  TextCache& texts() { return m_texts; }

 private:
  using Quad = WidgetQuad;
  struct LivePicture {
    GLuint texture = 0;
    bool mirrored = false;
  };
  struct SpriteTexture {
    std::weak_ptr<Picture> owner;
    GLuint texture = 0;
    std::uint64_t revision = 0;
    std::uint64_t upload = 0;  // which upload this is, counted over all sprites
    int changes = 0;           // uploads after the first (a picture painted anew every frame)
    long long lastUsed = 0;
    // Cells of the picture (kClearGrid a side at most) that show nothing: 1 clear, row by row.
    std::vector<std::uint8_t> clear;
    int gridWidth = 0, gridHeight = 0;
    bool anyClear = false;
  };
  static constexpr int kClearGrid = 16;  // cells a side a sprite's clear parts are found in
  // A picture changed this often is taken as painted every frame: it gets no mipmaps and no search
  // for clear cells, which cost more on the processor than they save in drawing it.
  static constexpr int kLiveChanges = 3;

  // Adds a quad to the frame's list (nothing when it would show nothing).
  void drawQuad(const Quad& q);
  // Draws one quad of the list into the bound target.
  void paint(const Quad& q);
  // A sprite with see-through parts: only its cells that show something are drawn, so that a
  // full-screen overlay clear in the middle costs only its edges.
  void drawSkippingClear(const Quad& q, const SpriteTexture& sprite);
  static void findClearCells(const Picture& picture, SpriteTexture& s);
  void drawObject(GameObject& obj, const SpriteLibrary& sprites, double seconds);
  void drawImage(const Image& image, const Rect& r, float alpha, Color tint, const SpriteLibrary& sprites);
  void drawText(const Text& text, const Rect& r, float alpha);
  void drawSlider(const Slider& slider, const Rect& r, float alpha);
  void drawInputField(const InputField& field, const Rect& r, float alpha, bool boxed, double seconds);
  GLuint spriteTexture(const std::shared_ptr<Picture>& picture);
  int pixels(float canvasPixels) const;
  float snap(float canvasPixels) const;  // to a whole window pixel

  // Shader features, bits of a variant's index.
  static constexpr int kTextured = 1, kRounded = 2, kFill = 4, kRadial = 8, kVariants = 16;
  GlShader* variant(int features);  // built on first use; null when the driver refuses it
  GlShader* use(int features);      // the variant made current, with the frame's constants set

  std::array<GlShader, kVariants> m_variants;
  std::array<bool, kVariants> m_failed{};    // variants the driver refused (not tried again)
  std::array<bool, kVariants> m_prepared{};  // variants given this frame's constants
  GlShader* m_current = nullptr;             // the program in use
  Log* m_log = nullptr;
  GlUnitQuad m_quad;
  WidgetLayer m_layer;
  std::vector<Quad> m_list;  // the frame's quads, in drawing order
  Rect m_clip{0, 0, -1, -1};  // canvas pixels the quads being added are cut to; negative width: none
  bool m_drawn = false;       // draw() ran since the last endFrame()
  std::uint64_t m_uploads = 0;
  TextCache m_texts;
  std::map<const Picture*, SpriteTexture> m_sprites;
  float m_scale = 1;          // window pixels per canvas pixel
  float m_canvasWidth = 1280;  // canvas pixels
  int m_windowHeight = 720;    // window pixels
  long long m_frame = 0;
  std::map<std::string, LivePicture> m_live;  // pictures drawn by cameras this frame, by name
};

}  // namespace engine
