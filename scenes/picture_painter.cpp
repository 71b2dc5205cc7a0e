/*
 * Unpacks hex colours into floats from 0 to 1 and blends them linearly; vertical gets its gradient
 * from lerpColor's clamp.
 */
#include "scenes/picture_painter.hpp"

#include <algorithm>

namespace scenes::paint {

Color rgb(int hex, float a) {
  // For 0xff8000 the shifts give 255, 128 and 0, so about {1, 0.5, 0}.
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

Color lerpColor(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::function<Color(float, float)> vertical(Color top, Color bottom, float height) {
  return [=](float, float y) { return lerpColor(top, bottom, y / height); };
}

const Color kWhite = rgb(0xffffff);
const Color kShade = rgb(0x000000, 0.25f);

}  // namespace scenes::paint
