// Menu pictures drawn with the engine's signed-distance shapes and painter.
#include "scenes/home_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/assets/sprite_library.hpp"
#include "engine/core/vec3.hpp"
#include "engine/render/shape_painter.hpp"
#include "engine/render/shapes.hpp"
#include "scenes/picture_painter.hpp"

namespace scenes {

namespace {

using engine::Color;
using engine::Shape;
using engine::ShapePainter;
using engine::Vec2;
using namespace engine::shapes;

using paint::kShade;
using paint::kWhite;
using paint::lerpColor;
using paint::rgb;
using paint::vertical;

// --- Icons (128 x 128) ---
std::shared_ptr<engine::Picture> coin() {
  // Fills land in call order and later shapes cover earlier ones, so the order of calls is part of
  // each drawing. Coordinates are pixels with y growing downward.
  ShapePainter p(128, 128);
  // The darker disc sits 6 px lower than the face drawn next, so only a crescent stays visible at
  // the bottom: the face ends at y = 62 + 58 = 120, this disc at 126.
  p.fill(circle(64, 68, 58), rgb(0xb7791f));
  // The last argument of vertical matches the canvas height in every picture here; change it
  // together with the painter's size or the gradient no longer fits the canvas.
  p.fillWith(circle(64, 62, 58), vertical(rgb(0xffe27a), rgb(0xf2a516), 128));
  p.fill(ring(64, 62, 42, 6), rgb(0xc98a12));
  p.fill(box(54, 34, 74, 90, 6), rgb(0xfff3c0));
  p.fill(box(40, 52, 88, 72, 6), rgb(0xfff3c0));
  return p.done();
}
std::shared_ptr<engine::Picture> lock() {
  ShapePainter p(128, 128);
  // The inner box leaves two legs 14 px wide. Its rounded lower end is hidden because the body,
  // filled next, starts at y = 56.
  p.fill(cut(box(34, 14, 94, 80, 30), box(48, 28, 80, 80, 16)), rgb(0xd5dbe6));
  p.fillWith(box(22, 56, 106, 120, 14), vertical(rgb(0xffc94a), rgb(0xe08a00), 128));
  p.fill(circle(64, 82, 10), rgb(0x5a3a00));
  p.fill(box(59, 82, 69, 104, 4), rgb(0x5a3a00));
  return p.done();
}
std::shared_ptr<engine::Picture> check() {
  ShapePainter p(128, 128);
  p.fill(circle(64, 66, 58), rgb(0x1b7a33));
  p.fillWith(circle(64, 62, 58), vertical(rgb(0x5fe07f), rgb(0x23a84a), 128));
  // The two strokes share the point {56, 86}. Joining them with both makes one shape, so the tick
  // has no seam at the corner.
  p.fill(both(segment({36, 64}, {56, 86}, 16), segment({56, 86}, {94, 42}, 16)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> play() {
  ShapePainter p(128, 128);
  p.fill(polygon({{40, 24}, {104, 64}, {40, 104}}), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> starPicture(bool on) {
  ShapePainter p(128, 128);
  if (on) {
    p.fill(polygon(star(64, 70, 60, 26)), rgb(0xc77800));
    // Same centre and radii as the base star of the off state, so switching between the two
    // pictures doesn't make the star jump.
    p.fillWith(polygon(star(64, 66, 58, 25)), vertical(rgb(0xfff07a), rgb(0xffa800), 128));
  } else {
    p.fill(polygon(star(64, 66, 58, 25)), rgb(0x3a4560));
    // A smaller star on the same centre leaves the darker one showing as a border.
    p.fill(polygon(star(64, 66, 46, 19)), rgb(0x59688a));
  }
  return p.done();
}
std::shared_ptr<engine::Picture> gear() {
  ShapePainter p(128, 128);
  std::vector<Vec2> teeth;
  for (int i = 0; i < 16; ++i) {
    // 0.3926991 is pi / 8, so the 16 points go once around the circle in steps of 22.5 degrees.
    const float a = static_cast<float>(i) * 0.3926991f;
    // Points come in pairs, two far out and then two further in, which gives four flat-topped
    // teeth: i = 0 and 1 lie at radius 54, i = 2 and 3 at 42, i = 4 starts the next tooth.
    const float r = (i % 4 < 2) ? 54.0f : 42.0f;
    teeth.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r});
  }
  // The circle of radius 44 reaches past the inner points at 42, so the gaps between teeth follow
  // a round rim instead of straight chords. The hub hole is cut last, from the joined shape.
  p.fill(cut(both(polygon(teeth), circle(64, 64, 44)), circle(64, 64, 18)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> pauseIcon() {
  ShapePainter p(128, 128);
  p.fill(box(34, 26, 56, 102, 6), kWhite);
  p.fill(box(72, 26, 94, 102, 6), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> info() {
  ShapePainter p(128, 128);
  p.fill(circle(64, 34, 11), kWhite);
  p.fill(box(53, 54, 75, 104, 8), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> shield() {
  ShapePainter p(128, 128);
  p.fill(polygon({{64, 10}, {108, 26}, {104, 72}, {64, 118}, {24, 72}, {20, 26}}), kWhite);
  p.fill(both(segment({44, 64}, {58, 78}, 12), segment({58, 78}, {86, 48}, 12)), rgb(0x2a6fd6));
  return p.done();
}
std::shared_ptr<engine::Picture> power() {
  ShapePainter p(128, 128);
  // The triangle has its tip at the ring's centre and opens upward, cutting a gap of about 48
  // degrees. At radius 38 the gap is roughly 33 px wide, which leaves room on both sides of the 14
  // px bar.
  p.fill(cut(ring(64, 68, 38, 14), polygon({{64, 68}, {34, 0}, {94, 0}})), kWhite);
  p.fill(segment({64, 16}, {64, 62}, 14), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> user() {
  ShapePainter p(128, 128);
  p.fill(circle(64, 42, 24), kWhite);
  // The shoulders are the top of a large circle, cropped at y = 112. They start at y = 72, 6 px
  // below the head, which keeps the two white shapes apart.
  p.fill(within(circle(64, 120, 48), box(0, 0, 128, 112)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> arrow(bool right) {
  ShapePainter p(128, 128);
  // The sign mirrors the x offsets around the centre line x = 64: the tip is at 86 for right and
  // at 42 for left.
  const float s = right ? 1.0f : -1.0f;
  p.fill(both(segment({64 - 18 * s, 24}, {64 + 22 * s, 64}, 20), segment({64 + 22 * s, 64}, {64 - 18 * s, 104}, 20)),
         kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> close() {
  ShapePainter p(128, 128);
  p.fill(both(segment({36, 36}, {92, 92}, 18), segment({92, 36}, {36, 92}, 18)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> speaker(bool on) {
  ShapePainter p(128, 128);
  p.fill(polygon({{18, 48}, {42, 48}, {70, 22}, {70, 106}, {42, 80}, {18, 80}}), kWhite);
  if (on) {
    // Both rings are centred on the cone's right edge; the crop box keeps only their right-hand
    // arcs, which would otherwise run across the cone.
    p.fill(within(ring(70, 64, 22, 9), box(78, 0, 128, 128)), kWhite);
    p.fill(within(ring(70, 64, 42, 9), box(82, 0, 128, 128)), kWhite);
  } else {
    p.fill(both(segment({84, 48}, {112, 80}, 10), segment({112, 48}, {84, 80}, 10)), kWhite);
  }
  return p.done();
}
std::shared_ptr<engine::Picture> wheel() {
  ShapePainter p(128, 128);
  p.fill(ring(64, 64, 46, 14), kWhite);
  p.fill(circle(64, 64, 12), kWhite);
  p.fill(segment({20, 60}, {108, 60}, 12), kWhite);
  p.fill(segment({64, 64}, {64, 108}, 12), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> pedals() {
  ShapePainter p(128, 128);
  p.fill(box(18, 40, 58, 110, 10), kWhite);
  p.fill(box(72, 18, 110, 110, 10), kWhite);
  p.fill(polygon({{38, 54}, {50, 74}, {26, 74}}), rgb(0x2a3550));
  p.fill(polygon({{91, 34}, {103, 54}, {79, 54}}), rgb(0x2a3550));
  return p.done();
}
std::shared_ptr<engine::Picture> tilt() {
  ShapePainter p(128, 128);
  // The angle is in radians, about -20 degrees. With y pointing down, a negative angle leans the
  // top to the left: (64, 16) moves to about (47.5, 18.9).
  const float a = -0.35f, ca = std::cos(a), sa = std::sin(a);
  // Boxes are given by their axis-aligned edges, so the tilted rectangles are built as polygons
  // whose corners are turned around the centre (64, 64) one at a time.
  auto rot = [&](float x, float y) {
    return Vec2{64 + (x - 64) * ca - (y - 64) * sa, 64 + (x - 64) * sa + (y - 64) * ca};
  };
  p.fill(polygon({rot(40, 16), rot(88, 16), rot(88, 112), rot(40, 112)}), kWhite);
  p.fill(polygon({rot(46, 26), rot(82, 26), rot(82, 100), rot(46, 100)}), rgb(0x2a3550));
  p.fill(within(ring(64, 64, 58, 6), box(0, 90, 128, 128)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> pistonIcon() {  // engine
  ShapePainter p(128, 128);
  p.fill(box(26, 36, 102, 96, 10), kWhite);
  p.fill(box(44, 20, 84, 36, 4), kWhite);
  p.fill(box(12, 52, 26, 80, 4), kWhite);
  p.fill(box(102, 52, 116, 80, 4), kWhite);
  p.fill(polygon({{70, 44}, {52, 70}, {64, 70}, {58, 90}, {78, 62}, {66, 62}}), rgb(0x2a3550));
  return p.done();
}
std::shared_ptr<engine::Picture> brakeIcon() {
  ShapePainter p(128, 128);
  p.fill(ring(64, 64, 40, 16), kWhite);
  p.fill(circle(64, 64, 12), kWhite);
  // Cropping at x = 52 leaves only the left-hand arc of the outer ring.
  p.fill(within(ring(64, 64, 54, 10), box(0, 0, 52, 128)), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> video() {
  ShapePainter p(128, 128);
  p.fill(box(10, 30, 90, 98, 14), kWhite);
  p.fill(polygon({{92, 52}, {120, 34}, {120, 94}, {92, 76}}), kWhite);
  p.fill(polygon({{40, 48}, {64, 64}, {40, 80}}), rgb(0xe0443e));
  return p.done();
}
std::shared_ptr<engine::Picture> busIcon() {
  ShapePainter p(128, 128);
  p.fill(box(10, 28, 118, 96, 14), kWhite);
  p.fill(box(18, 38, 44, 62, 4), rgb(0x2a3550));
  p.fill(box(50, 38, 76, 62, 4), rgb(0x2a3550));
  p.fill(box(82, 38, 110, 62, 4), rgb(0x2a3550));
  p.fill(circle(34, 98, 12), rgb(0x2a3550));
  p.fill(circle(94, 98, 12), rgb(0x2a3550));
  p.fill(circle(34, 98, 6), kWhite);
  p.fill(circle(94, 98, 6), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> clock() {
  ShapePainter p(128, 128);
  p.fill(ring(64, 66, 44, 12), kWhite);
  p.fill(segment({64, 66}, {64, 38}, 10), kWhite);
  p.fill(segment({64, 66}, {84, 76}, 10), kWhite);
  p.fill(box(52, 6, 76, 18, 4), kWhite);
  return p.done();
}
std::shared_ptr<engine::Picture> pointer() {  // the tutorial's pointing hand, as an arrow
  ShapePainter p(128, 128);
  // The larger, darker arrow shows as an outline around the paler one filled over it.
  p.fill(polygon({{64, 120}, {24, 68}, {48, 68}, {48, 8}, {80, 8}, {80, 68}, {104, 68}}), rgb(0xffd21a));
  p.fill(polygon({{64, 108}, {36, 74}, {54, 74}, {54, 14}, {74, 14}, {74, 74}, {92, 74}}), rgb(0xfff3a0));
  return p.done();
}

// --- Button faces (256 x 256, drawn at any size) ---
std::shared_ptr<engine::Picture> levelFace(bool open) {
  ShapePainter p(256, 256);
  // The translucent shadow reaches y = 252 while the face stops at 240, so 12 px show below the
  // button.
  p.fill(box(8, 16, 248, 252, 44), rgb(0x000000, 0.35f));
  if (open) {
    p.fillWith(box(8, 8, 248, 240, 44), vertical(rgb(0x4fb3ff), rgb(0x1f5fd0), 256));
    p.fill(box(22, 18, 234, 96, 34), rgb(0xffffff, 0.18f));
  } else {
    p.fillWith(box(8, 8, 248, 240, 44), vertical(rgb(0x59627a), rgb(0x363c4e), 256));
  }
  return p.done();
}
std::shared_ptr<engine::Picture> qualityFace(bool on) {
  ShapePainter p(256, 128);
  if (on) {
    p.fillWith(box(4, 4, 252, 124, 30), vertical(rgb(0xffd84a), rgb(0xf29a0c), 128));
  } else {
    p.fill(box(4, 4, 252, 124, 30), rgb(0x2c3550));
    // Cutting a box inset by 6 px leaves a frame. The inner radius is also 6 px smaller, 24
    // against 30, which keeps the frame equally thick around the corners.
    p.fill(cut(box(4, 4, 252, 124, 30), box(10, 10, 246, 118, 24)), rgb(0x56648a));
  }
  return p.done();
}

// --- Driver portraits and company logos (160 x 160) ---
struct Face {
  // Colours are 0xRRGGBB values. The table rows are filled by position and these four share a
  // type, so reordering them would still compile but swap colours.
  int background, skin, hair, shirt;
  bool cap, longHair;
};
std::shared_ptr<engine::Picture> portrait(const Face& f) {
  ShapePainter p(160, 160);
  const Shape disc = circle(80, 80, 78);
  p.fillWith(disc, vertical(lerpColor(rgb(f.background), kWhite, 0.25f), rgb(f.background), 160));
  auto inDisc = [&](Shape s) { return within(s, disc); };
  // Long hair goes in before the neck and head so that they cover its middle and it shows only at
  // the sides.
  if (f.longHair) p.fill(inDisc(box(38, 50, 122, 132, 30)), rgb(f.hair));
  // This circle reaches down to y = 240, far outside the portrait, so it has to be clipped to the
  // disc; only its top, from y = 116, forms the shoulders.
  p.fill(inDisc(circle(80, 178, 62)), rgb(f.shirt));
  p.fill(inDisc(polygon({{66, 118}, {94, 118}, {80, 140}})), kWhite);
  p.fill(box(70, 96, 90, 122, 6), rgb(f.skin));
  p.fill(circle(80, 76, 32), rgb(f.skin));
  if (f.cap) {
    // The crown is cut off flat at y = 62, and the brim, spanning 56 to 66, hides that edge.
    p.fill(within(circle(80, 66, 34), box(0, 0, 160, 62)), rgb(0x1d2a4a));
    p.fill(box(44, 56, 126, 66, 5), rgb(0x0f1830));
    p.fill(circle(80, 46, 6), rgb(0xffd21a));
  } else {
    p.fill(within(circle(80, 70, 34), box(0, 0, 160, 60)), rgb(f.hair));
  }
  p.fill(circle(68, 78, 4), rgb(0x20242e));
  p.fill(circle(92, 78, 4), rgb(0x20242e));
  // Keeping only the part of the ring below y = 92 turns it into a smile.
  p.fill(within(ring(80, 84, 14, 4), box(0, 92, 160, 160)), rgb(0x8a3b2e));
  return p.done();
}
std::shared_ptr<engine::Picture> logo(int i) {
  ShapePainter p(160, 160);
  // One row per logo, base colour first and mark colour second. The row is read before the switch,
  // so i must be 0 to 5; the default case draws logo 5 and is no fallback for other values.
  const int colors[6][2] = {{0x1f6fd6, 0xffd21a}, {0xd63a2f, 0xffffff}, {0x1c9a58, 0xe8ffe8},
                            {0x7a3fd1, 0xffb3f0}, {0xf28a0c, 0x1d2a4a}, {0x22262e, 0x4fd0ff}};
  const Color base = rgb(colors[i][0]), mark = rgb(colors[i][1]);
  switch (i) {
    case 0:
      p.fillWith(polygon({{80, 6}, {150, 30}, {142, 100}, {80, 154}, {18, 100}, {10, 30}}),
                 vertical(lerpColor(base, kWhite, 0.3f), base, 160));
      p.fill(polygon(star(80, 76, 44, 19)), mark);
      break;
    case 1:
      p.fill(circle(80, 80, 74), base);
      p.fill(ring(80, 80, 58, 8), mark);
      p.fill(polygon({{46, 96}, {80, 40}, {114, 96}}), mark);
      break;
    case 2: {
      std::vector<Vec2> hex;
      // 1.0471976 is pi / 3, so the corners are 60 degrees apart. The first lies at (154, 80),
      // which puts the flat sides at the top and bottom.
      for (int k = 0; k < 6; ++k)
        hex.push_back({80 + std::cos(k * 1.0471976f) * 74, 80 + std::sin(k * 1.0471976f) * 74});
      p.fill(polygon(hex), base);
      p.fill(box(40, 60, 120, 100, 12), mark);
      // These discs have the hexagon's own colour, so they show only where they bite into the
      // lower edge of the box.
      p.fill(circle(58, 104, 9), base);
      p.fill(circle(102, 104, 9), base);
      break;
    }
    case 3:
      p.fill(polygon({{80, 4}, {156, 80}, {80, 156}, {4, 80}}), base);
      p.fill(circle(80, 80, 30), mark);
      p.fill(circle(80, 80, 14), base);
      break;
    case 4:
      p.fill(box(8, 8, 152, 152, 36), base);
      p.fill(polygon({{40, 112}, {80, 40}, {120, 112}, {100, 112}, {80, 76}, {60, 112}}), mark);
      break;
    default:
      p.fill(circle(80, 80, 74), base);
      p.fill(both(segment({44, 104}, {80, 52}, 16), segment({80, 52}, {116, 104}, 16)), mark);
      p.fill(segment({56, 118}, {104, 118}, 10), mark);
      break;
  }
  return p.done();
}

// --- Exit panel pictures (320 x 180): posters of other games ---
struct Poster {
  // The sun colour is read only for day posters; night ones draw a moon in a fixed colour.
  int skyTop, skyBottom, sun, hill, road, vehicle;
  bool night;
};
std::shared_ptr<engine::Picture> poster(const Poster& s) {
  ShapePainter p(320, 180);
  // This rounded card is the background, the clip for hills and road, and the outer edge of the
  // frame.
  const Shape all = box(0, 0, 320, 180, 18);
  p.fillWith(all, vertical(rgb(s.skyTop), rgb(s.skyBottom), 180));
  if (s.night) {
    // The remainders scatter the stars without a random source, so the poster is the same on each
    // run. They stay within x 5 to 314 and y 6 to 85; k = 6 gives (13, 20).
    for (int k = 0; k < 18; ++k)
      p.fill(circle(static_cast<float>((k * 53) % 310 + 5), static_cast<float>((k * 29) % 80 + 6), 1.6f), kWhite);
    // A second disc shifted right and up is cut away, leaving a crescent.
    p.fill(cut(circle(250, 40, 20), circle(260, 34, 18)), rgb(0xfff6c8));
  } else {
    p.fill(circle(240, 70, 34), rgb(s.sun));
  }
  p.fill(within(both(circle(60, 210, 120), circle(250, 230, 130)), all), rgb(s.hill));
  // Filled after the hills to cover their lower part, leaving them visible from y = 90 to 130.
  p.fill(within(box(0, 130, 320, 180), all), rgb(s.road));
  // Each dash is 30 px long and starts 56 px after the previous one; the sixth runs from 290 to
  // 320, exactly to the right edge.
  for (int k = 0; k < 6; ++k) p.fill(box(10 + k * 56.0f, 152, 40 + k * 56.0f, 158, 3), rgb(0xffffff, 0.8f));
  const Color v = rgb(s.vehicle);
  p.fill(box(86, 92, 214, 142, 10), v);
  // Overlaps the first box by 18 px in the same colour, so the two read as one body.
  p.fill(box(196, 76, 250, 142, 10), v);
  p.fill(box(206, 84, 240, 108, 4), rgb(0xbfe6ff));
  p.fill(box(98, 100, 186, 118, 4), rgb(0x000000, 0.2f));
  for (float cx : {112.0f, 168.0f, 226.0f}) {
    p.fill(circle(cx, 144, 14), rgb(0x1a1a1a));
    p.fill(circle(cx, 144, 6), rgb(0xbfbfbf));
  }
  p.fill(box(244, 120, 252, 130, 2), rgb(0xfff2a0));
  // Drawn last so that the 3 px frame lies over everything that reaches the card's edge.
  p.fill(cut(all, box(3, 3, 317, 177, 16)), rgb(0xffffff, 0.9f));
  return p.done();
}

std::shared_ptr<engine::Picture> vignette() {
  ShapePainter p(64, 64);
  p.fillWith(box(0, 0, 64, 64), [](float x, float y) {
    // Distance from the centre, scaled so that it is 0 in the middle, 1 at the middle of each side
    // and about 1.41 in the corners.
    const float d = std::hypot((x - 32) / 32, (y - 32) / 32);
    // Only the alpha varies. It is 0 up to d = 0.45, about 0.5 at the middle of a side, and the
    // clamp holds it at 0.75 near the corners, where the formula would give about 0.87.
    return Color{0.02f, 0.03f, 0.08f, std::clamp((d - 0.45f) * 0.9f, 0.0f, 0.75f)};
  });
  return p.done();
}

// Row i becomes the picture "driver" + i. Names and drawing loop both follow the table's size, so
// a new row needs no other change here, while reordering rows changes which face a name shows.
const Face kFaces[] = {
    {0x2a6fd6, 0xf1c7a1, 0x3b2416, 0x1d2a4a, true, false},  {0xd63a2f, 0xc68a5e, 0x15110e, 0xf2f2f2, false, true},
    {0x1c9a58, 0xe9b48a, 0xb5651d, 0x2c6e49, false, false}, {0x7a3fd1, 0x8d5a3b, 0x101010, 0xffd21a, true, false},
    {0xf28a0c, 0xf6d2b5, 0xe8c65a, 0x3b4a8a, false, true},  {0x22262e, 0xd9a37c, 0x6b6b6b, 0xa8322c, true, false},
};
// Row i becomes "exitad" + i, under the same rules as the faces.
const Poster kPosters[] = {
    {0xff8a3d, 0xffd27a, 0xfff1b0, 0x7a4a2a, 0x3a3a40, 0x2a6fd6, false},
    {0x0b1233, 0x3a2a6a, 0xffffff, 0x141a33, 0x22242c, 0xffc21a, true},
    {0x58b7ff, 0xcdeeff, 0xfff6a0, 0x3aa657, 0x4a4a50, 0xd63a2f, false},
};

}  // namespace

std::vector<std::string> driverPictureNames() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < std::size(kFaces); ++i) out.push_back("driver" + std::to_string(i));
  return out;
}

std::vector<std::string> companyPictureNames() {
  std::vector<std::string> out;
  // Unlike the other two lists, this count is written by hand and must match the rows of the
  // colour table in logo; a larger number would index past its end.
  for (int i = 0; i < 6; ++i) out.push_back("company" + std::to_string(i));
  return out;
}

std::vector<std::string> exitPictureNames() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < std::size(kPosters); ++i) out.push_back("exitad" + std::to_string(i));
  return out;
}

void addHomePictures(engine::SpriteLibrary& sprites) {
  // One name stands for the whole set: if "ui_coin" is already in the library, nothing below is
  // added.
  if (sprites.has("ui_coin")) return;  // drawn once per run; scenes share the library
  sprites.add("ui_coin", coin());
  sprites.add("ui_lock", lock());
  sprites.add("ui_check", check());
  sprites.add("ui_play", play());
  sprites.add("ui_star_on", starPicture(true));
  sprites.add("ui_star_off", starPicture(false));
  sprites.add("ui_gear", gear());
  sprites.add("ui_info", info());
  sprites.add("ui_pause", pauseIcon());
  sprites.add("ui_shield", shield());
  sprites.add("ui_power", power());
  sprites.add("ui_user", user());
  sprites.add("ui_arrow_left", arrow(false));
  sprites.add("ui_arrow_right", arrow(true));
  sprites.add("ui_close", close());
  sprites.add("ui_sound_on", speaker(true));
  sprites.add("ui_sound_off", speaker(false));
  sprites.add("ui_wheel", wheel());
  sprites.add("ui_pedals", pedals());
  sprites.add("ui_tilt", tilt());
  sprites.add("ui_engine", pistonIcon());
  sprites.add("ui_brake", brakeIcon());
  sprites.add("ui_video", video());
  sprites.add("ui_bus", busIcon());
  sprites.add("ui_clock", clock());
  sprites.add("ui_pointer", pointer());
  sprites.add("ui_vignette", vignette());
  sprites.add("lvl_open", levelFace(true));
  sprites.add("lvl_locked", levelFace(false));
  sprites.add("q_on", qualityFace(true));
  sprites.add("q_off", qualityFace(false));
  // The keys come from the same functions that callers use to list the pictures, so both sides
  // agree on the spelling, and index i picks the matching table row.
  const auto drivers = driverPictureNames();
  for (std::size_t i = 0; i < drivers.size(); ++i) sprites.add(drivers[i], portrait(kFaces[i]));
  const auto logos = companyPictureNames();
  for (std::size_t i = 0; i < logos.size(); ++i) sprites.add(logos[i], logo(static_cast<int>(i)));
  const auto posters = exitPictureNames();
  for (std::size_t i = 0; i < posters.size(); ++i) sprites.add(posters[i], poster(kPosters[i]));
}

}  // namespace scenes
