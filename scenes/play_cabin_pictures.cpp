// The cabin buttons' pictures, white glyphs on transparent ground like the other controls:
// indicator arrows, the hazard triangle, the headlight beam, the mirror and the horn.
#include "scenes/play_cabin.hpp"

#include "engine/assets/sprite_library.hpp"
#include "scenes/picture_painter.hpp"

namespace scenes {

namespace {

using namespace paint;
using Pic = std::shared_ptr<engine::Picture>;

const Color kInk = rgb(0x2a3550);

// A fat arrow pointing left or right: the indicator's dashboard arrow.
Pic indicatorArrow(bool right) {
  Painter p(128, 128);
  const float s = right ? 1.0f : -1.0f;
  auto x = [s](float v) { return 64 + s * v; };
  p.fill(polygon({{x(56), 64}, {x(6), 14}, {x(6), 42}, {x(-52), 42}, {x(-52), 86}, {x(6), 86}, {x(6), 114}}), kWhite);
  return p.done();
}

// A triangle in a triangle: the hazard lights.
Pic hazard() {
  Painter p(128, 128);
  p.fill(cut(polygon({{64, 8}, {122, 114}, {6, 114}}), polygon({{64, 36}, {100, 100}, {28, 100}})), kWhite);
  p.fill(cut(polygon({{64, 52}, {86, 92}, {42, 92}}), polygon({{64, 66}, {74, 84}, {54, 84}})), kWhite);
  return p.done();
}

// A lamp with its beams: the headlights.
Pic headlight() {
  Painter p(128, 128);
  p.fill(cut(circle(50, 64, 40), box(50, 0, 128, 128)), kWhite);
  p.fill(box(46, 24, 58, 104, 3), kWhite);
  for (int i = 0; i < 4; ++i) {
    const float y = 30 + static_cast<float>(i) * 22;
    p.fill(segment({70, y}, {120, y + 4}, 9), kWhite);
  }
  return p.done();
}

// A rounded mirror on its arm.
Pic mirror() {
  Painter p(128, 128);
  p.fill(box(14, 22, 114, 82, 18), kWhite);
  p.fill(box(26, 34, 102, 70, 10), kInk);
  p.fill(segment({40, 46}, {60, 40}, 5), kWhite);
  p.fill(box(58, 82, 70, 112, 3), kWhite);
  p.fill(box(38, 106, 90, 118, 5), kWhite);
  return p.done();
}

// A horn: a bell widening to the right, with sound waves.
Pic horn() {
  Painter p(128, 128);
  p.fill(polygon({{8, 50}, {40, 50}, {84, 18}, {84, 110}, {40, 78}, {8, 78}}), kWhite);
  p.fill(within(ring(84, 64, 22, 8), box(96, 0, 128, 128)), kWhite);
  p.fill(within(ring(84, 64, 40, 8), box(110, 0, 128, 128)), kWhite);
  return p.done();
}

}  // namespace

void addCabinPictures(engine::SpriteLibrary& sprites) {
  if (sprites.has("ui_indicator_left")) return;  // drawn once per run
  sprites.add("ui_indicator_left", indicatorArrow(false));
  sprites.add("ui_indicator_right", indicatorArrow(true));
  sprites.add("ui_hazard", hazard());
  sprites.add("ui_headlight", headlight());
  sprites.add("ui_mirror", mirror());
  sprites.add("ui_horn", horn());
}

}  // namespace scenes
