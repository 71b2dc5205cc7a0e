#pragma once
// The widgets kept in an offscreen picture between frames. Each frame the renderer hands over the
// full list of quads it would draw; what differs from the last frame's list (quads added, removed or
// changed, and every quad showing a live camera picture) marks the tiles it covers, and only those
// tiles are cleared and drawn again from the whole list.
// The picture holds premultiplied colour, so laying it over the world in one pass (only where the
// widgets cover anything) gives what drawing the quads straight over the world would: a software
// rasteriser then pays for each covered pixel once instead of for every layer of panels, shadows and
// texts on it, and for the rounded corners' and fills' shading only when they change.

#include <epoxy/gl.h>

#include <functional>
#include <vector>

#include "engine/render/gl_shader.hpp"
#include "engine/render/gl_unit_quad.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/widget_quad.hpp"
#include "engine/render/widget_tiles.hpp"

namespace engine {

class Log;

class WidgetLayer {
 public:
  // Draws one quad with the widget shader into the bound target (blending and scissor are set).
  using Painter = std::function<void(const WidgetQuad&)>;

  // Builds the copying shader; false (logged) when the driver refuses it.
  bool init(Log& log);
  // Brings the picture up to date with `quads` (drawn in order with `paint`) and lays it over the
  // bound target of `width` × `height` window pixels; `scale` is window pixels per canvas pixel.
  // With an `under` texture (the world drawn smaller), that is scaled up to fill the target and the
  // widgets laid over it in the same pass, so the covered pixels are written once.
  void draw(const std::vector<WidgetQuad>& quads, int width, int height, float scale, const Painter& paint,
            GLuint under = 0);
  // Forgets the picture: the next draw() draws every quad again.
  void invalidate() { m_valid = false; }
  // Tiles drawn again by the last draw(), and all tiles.
  int redrawnTiles() const { return m_redrawn; }
  int tiles() const { return m_dirty.count(); }
  // Marks in `dirty` the tiles where the quads `now` draw differ from those `was` drew, at `scale`
  // window pixels per canvas pixel.
  static void markChanges(const std::vector<WidgetQuad>& was, const std::vector<WidgetQuad>& now, float scale,
                          WidgetTiles& dirty);

 private:
  void redraw(const std::vector<WidgetQuad>& quads, float scale, const Painter& paint);
  void composite(const std::vector<WidgetQuad>& quads, float scale, GLuint target);
  // The whole target: `under` scaled up with the picture over it where `quads` cover it.
  void compositeOver(const std::vector<WidgetQuad>& quads, float scale, GLuint under, GLuint target);

  GlShader m_copy, m_over, m_world;
  GlUnitQuad m_quad;
  RenderTarget m_picture;
  std::vector<WidgetQuad> m_previous;
  WidgetTiles m_dirty, m_covered;
  int m_width = 0, m_height = 0;
  float m_scale = 0;
  bool m_valid = false;
  int m_redrawn = 0;
};

}  // namespace engine
