// The driving screen's pictures: white glyphs on transparent ground (the buttons give the colour),
// plus the failure signs with their own colours.
#include "scenes/play_pictures.hpp"

#include <cmath>

#include "scenes/picture_painter.hpp"

namespace scenes {

namespace {

using namespace paint;
using Pic = std::shared_ptr<engine::Picture>;

const Color kInk = rgb(0x2a3550);

// A thick arc from angle a0 to a1 (radians, y down) ending in an arrow head.
Pic turnArrow(bool right) {
  Painter p(128, 128);
  const float s = right ? 1.0f : -1.0f;
  // The shaft bends from the bottom up and over towards the side it turns to.
  const float cx = 64 - 18 * s, cy = 78;
  p.fill(within(ring(cx, cy, 34, 16), right ? box(cx, 0, 128, cy + 40) : box(0, 0, cx, cy + 40)), kWhite);
  p.fill(cut(within(ring(cx, cy, 34, 16), box(0, cy, 128, 128)), box(0, 0, 128, 128)), kWhite);
  const float tipX = cx + 34 * s;
  p.fill(polygon({{tipX - 24 * s, cy + 2}, {tipX + 24 * s, cy + 2}, {tipX, cy + 34}}), kWhite);
  p.fill(box(cx - 8, cy - 42, cx + 8, cy - 26, 2), kWhite);
  return p.done();
}

Pic gasPedal() {
  Painter p(128, 128);
  p.fill(box(30, 8, 98, 120, 14), kWhite);
  for (int i = 0; i < 4; ++i) {
    const float y = 26 + static_cast<float>(i) * 24;
    p.fill(box(42, y, 86, y + 10, 4), kInk);
  }
  return p.done();
}

Pic brakePedal() {
  Painter p(128, 128);
  p.fill(box(14, 34, 114, 106, 16), kWhite);
  p.fill(box(28, 52, 100, 60, 3), kInk);
  p.fill(box(28, 70, 100, 78, 3), kInk);
  p.fill(box(28, 88, 100, 96, 3), kInk);
  return p.done();
}

// "P" in a ring with brackets: the hand brake.
Pic handBrake() {
  Painter p(128, 128);
  p.fill(ring(64, 64, 36, 10), kWhite);
  p.fill(within(ring(64, 64, 54, 9), box(0, 0, 30, 128)), kWhite);
  p.fill(within(ring(64, 64, 54, 9), box(98, 0, 128, 128)), kWhite);
  p.fill(box(52, 42, 62, 86, 2), kWhite);
  p.fill(cut(box(52, 42, 84, 68, 12), box(62, 50, 74, 60, 5)), kWhite);
  return p.done();
}

Pic camera() {
  Painter p(128, 128);
  p.fill(box(12, 38, 116, 106, 14), kWhite);
  p.fill(box(40, 24, 74, 42, 5), kWhite);
  p.fill(ring(64, 72, 20, 8), kInk);
  p.fill(circle(98, 52, 5), kInk);
  return p.done();
}

// A seat with a diagonal belt.
Pic seatBelt() {
  Painter p(128, 128);
  p.fill(circle(64, 22, 14), kWhite);
  p.fill(box(40, 42, 88, 100, 16), kWhite);
  p.fill(box(32, 96, 96, 116, 8), kWhite);
  p.fill(segment({44, 44}, {86, 92}, 10), kInk);
  p.fill(box(74, 82, 94, 98, 3), rgb(0xffc83a));
  return p.done();
}

// A gear-lever gate with the letter of the gear.
Pic gearLetter(bool drive) {
  Painter p(128, 128);
  p.fill(ring(64, 64, 50, 10), kWhite);
  // Letters built from a stem and a half-round bowl, each with its counter cut out.
  // A rectangle from x0 to cx, then a half disc around (cx, middle) as high as the rectangle.
  auto bowl = [](float x0, float cx, float y0, float y1) {
    const float cy = (y0 + y1) / 2, r = (y1 - y0) / 2;
    return both(box(x0, y0, cx, y1), within(circle(cx, cy, r), box(cx, 0, 128, 128)));
  };
  if (drive) {
    p.fill(cut(bowl(40, 64, 34, 94), bowl(54, 64, 46, 82)), kWhite);
  } else {
    p.fill(cut(bowl(42, 62, 30, 72), bowl(56, 62, 42, 60)), kWhite);
    p.fill(box(42, 30, 56, 98, 2), kWhite);
    p.fill(segment({64, 70}, {86, 96}, 14), kWhite);
  }
  return p.done();
}

Pic speedometer() {
  Painter p(128, 128);
  p.fill(within(ring(64, 74, 48, 12), box(0, 0, 128, 84)), kWhite);
  for (int i = 0; i <= 4; ++i) {
    const float a = 3.14159f + static_cast<float>(i) * 3.14159f / 4;
    p.fill(segment({64 + std::cos(a) * 30, 74 + std::sin(a) * 30}, {64 + std::cos(a) * 36, 74 + std::sin(a) * 36}, 5),
           kWhite);
  }
  p.fill(segment({64, 74}, {92, 48}, 9), rgb(0xff5a4a));
  p.fill(circle(64, 74, 9), kWhite);
  return p.done();
}

// A bus-stop sign: a round plate on a pole.
Pic stopSign() {
  Painter p(128, 128);
  p.fill(box(58, 60, 70, 122, 3), kWhite);
  p.fill(circle(64, 42, 36), kWhite);
  p.fill(circle(64, 42, 26), rgb(0x1f8f4a));
  p.fill(box(48, 30, 80, 52, 5), kWhite);
  p.fill(box(52, 34, 76, 42, 2), rgb(0x1f8f4a));
  return p.done();
}

Pic heart() {
  Painter p(128, 128);
  p.fill(both(both(circle(44, 46, 26), circle(84, 46, 26)), polygon({{20, 56}, {108, 56}, {64, 112}})), kWhite);
  return p.done();
}

// The crash sign: a red burst with a cracked bus front.
Pic crashSign() {
  Painter p(256, 256);
  std::vector<P2> burst;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 0.2618f;
    const float r = i % 2 == 0 ? 122.0f : 86.0f;
    burst.push_back({128 + std::cos(a) * r, 128 + std::sin(a) * r});
  }
  p.fill(polygon(burst), rgb(0x8a1410));
  std::vector<P2> inner;
  for (const P2& v : burst) inner.push_back({128 + (v.x - 128) * 0.9f, 124 + (v.y - 128) * 0.9f});
  p.fillWith(polygon(inner), vertical(rgb(0xff7a4a), rgb(0xe0201a), 256));
  p.fill(box(72, 78, 184, 176, 16), kWhite);
  p.fill(box(84, 90, 172, 128, 6), rgb(0x2a3550));
  p.fill(both(segment({100, 92}, {124, 118}, 6), segment({124, 118}, {116, 128}, 6)), kWhite);
  p.fill(circle(96, 152, 10), rgb(0xffd21a));
  p.fill(circle(160, 152, 10), rgb(0xffd21a));
  return p.done();
}

// The time-out sign: an amber stopwatch with a cross.
Pic timeOutSign() {
  Painter p(256, 256);
  p.fill(circle(128, 140, 104), rgb(0x8a5200));
  p.fillWith(circle(128, 136, 100), vertical(rgb(0xffd34a), rgb(0xf08a00), 256));
  p.fill(circle(128, 136, 76), kWhite);
  p.fill(box(108, 10, 148, 34, 8), rgb(0x8a5200));
  p.fill(segment({128, 136}, {128, 84}, 12), kInk);
  p.fill(segment({128, 136}, {164, 150}, 12), kInk);
  p.fill(circle(128, 136, 10), rgb(0xe0201a));
  return p.done();
}

Pic retry() {
  Painter p(128, 128);
  p.fill(cut(ring(64, 66, 38, 14), polygon({{64, 66}, {128, 0}, {128, 40}})), kWhite);
  p.fill(polygon({{88, 14}, {112, 40}, {80, 48}}), kWhite);
  return p.done();
}

Pic home() {
  Painter p(128, 128);
  p.fill(polygon({{64, 14}, {118, 62}, {10, 62}}), kWhite);
  p.fill(box(26, 56, 102, 112, 6), kWhite);
  p.fill(box(54, 78, 74, 112, 4), kInk);
  return p.done();
}

Pic levels() {
  Painter p(128, 128);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const float x = 18 + static_cast<float>(c) * 34, y = 18 + static_cast<float>(r) * 34;
      p.fill(box(x, y, x + 26, y + 26, 6), kWhite);
    }
  return p.done();
}

Pic next() {
  Painter p(128, 128);
  p.fill(polygon({{22, 24}, {70, 64}, {22, 104}}), kWhite);
  p.fill(polygon({{62, 24}, {110, 64}, {62, 104}}), kWhite);
  return p.done();
}

// The player's mark on the minimap: an arrow pointing up (the way the bus faces).
Pic mapArrow() {
  Painter p(64, 64);
  p.fill(polygon({{32, 2}, {60, 60}, {32, 46}, {4, 60}}), rgb(0x0b1a3a));
  p.fill(polygon({{32, 10}, {52, 52}, {32, 41}, {12, 52}}), rgb(0x3ad0ff));
  return p.done();
}

// A round dot with a dark rim, tinted by the item's colour.
Pic mapDot() {
  Painter p(64, 64);
  p.fill(circle(32, 32, 30), rgb(0x000000, 0.6f));
  p.fill(circle(32, 32, 24), kWhite);
  return p.done();
}

}  // namespace

void addPlayPictures(engine::SpriteLibrary& sprites) {
  if (sprites.has("ui_steer_left")) return;  // drawn once per run; scenes share the library
  sprites.add("ui_steer_left", turnArrow(false));
  sprites.add("ui_steer_right", turnArrow(true));
  sprites.add("ui_gas", gasPedal());
  sprites.add("ui_brake_pedal", brakePedal());
  sprites.add("ui_handbrake", handBrake());
  sprites.add("ui_camera", camera());
  sprites.add("ui_seatbelt", seatBelt());
  sprites.add("ui_gear_drive", gearLetter(true));
  sprites.add("ui_gear_reverse", gearLetter(false));
  sprites.add("ui_speed", speedometer());
  sprites.add("ui_stop", stopSign());
  sprites.add("ui_heart", heart());
  sprites.add("ui_crash", crashSign());
  sprites.add("ui_timeout", timeOutSign());
  sprites.add("ui_retry", retry());
  sprites.add("ui_home", home());
  sprites.add("ui_levels", levels());
  sprites.add("ui_next", next());
  sprites.add("map_arrow", mapArrow());
  sprites.add("map_dot", mapDot());
}

}  // namespace scenes
