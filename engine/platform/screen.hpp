#pragma once
// The shape of the screen the game is drawn on. The window layer keeps it current; headless runs
// keep a 16:9 screen. Widgets lay out on a canvas 720 pixels high and as wide as this shape makes it.

namespace engine {

struct Screen {
  float aspect = 16.0f / 9.0f;  // width / height
  static constexpr float kCanvasHeight = 720;  // canvas pixels
  float canvasWidth() const { return kCanvasHeight * aspect; }  // canvas pixels (1280 at 16:9)
};

}  // namespace engine
