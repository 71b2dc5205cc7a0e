#pragma once
// The window cut into square tiles, each marked or not: which parts of the widget layer changed,
// or hold anything at all. Marked tiles come back as few rectangles, so that redrawing or copying
// them takes few draw calls.

#include <cstdint>
#include <vector>

#include "engine/render/widget_quad.hpp"

namespace engine {

class WidgetTiles {
 public:
  static constexpr int kTile = 32;  // window pixels a side

  // A window of `width` × `height` pixels, nothing marked.
  void reset(int width, int height);
  // Marks every tile that `r` (window pixels) touches; the parts off the window are left out.
  void mark(const PixelRect& r);
  void markAll();
  // Marked tiles, and all tiles.
  int marked() const;
  int count() const { return static_cast<int>(m_marks.size()); }
  // The marked tiles (or with `marked` false the unmarked ones) as rectangles within the window:
  // runs along each row of tiles, a run joined with the same run in the rows below it. Each such
  // pixel is in exactly one.
  std::vector<PixelRect> runs(bool marked = true) const;

 private:
  int m_width = 0, m_height = 0;
  int m_columns = 0, m_rows = 0;
  std::vector<std::uint8_t> m_marks;  // 1 marked, row by row from the top
};

}  // namespace engine
