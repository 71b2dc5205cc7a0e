#pragma once
// The vocabulary the play scene's icons are painted with: the engine's shape painter and shapes,
// plus the colour helpers both scenes' pictures use.

#include <functional>

#include "engine/render/shape_painter.hpp"
#include "engine/render/shapes.hpp"

namespace scenes::paint {

using engine::Color;
using engine::Shape;
using Painter = engine::ShapePainter;
using P2 = engine::Vec2;
using namespace engine::shapes;

Color rgb(int hex, float a = 1);             // 0xRRGGBB and an alpha in [0, 1]
Color lerpColor(Color a, Color b, float t);  // t clamped to [0, 1]
// A top-to-bottom gradient over `height` pixels.
std::function<Color(float, float)> vertical(Color top, Color bottom, float height);

extern const Color kWhite;
extern const Color kShade;  // a soft drop shadow

}  // namespace scenes::paint
