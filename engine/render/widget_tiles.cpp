/*
 * Keeps one byte per tile of a window and turns the marks back into pixel rectangles. A reset
 * sizes and clears the grid that later marks are written to, and reading it out as runs leaves it
 * unchanged. Rectangles are cut to the window both on the way in and on the way out.
 */
#include "engine/render/widget_tiles.hpp"

#include <algorithm>

namespace engine {

void WidgetTiles::reset(int width, int height) {
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
  // Rounds up so that a partial tile at the edge gets its own column: a width of 100 gives 131 /
  // 32 = 4, and a width of 0 gives none.
  m_columns = (m_width + kTile - 1) / kTile;
  m_rows = (m_height + kTile - 1) / kTile;
  m_marks.assign(static_cast<std::size_t>(m_columns * m_rows), 0);
}

void WidgetTiles::mark(const PixelRect& r) {
  const PixelRect in = r.intersect({0, 0, m_width, m_height});
  if (in.empty()) return;
  // The last pixel covered is x + w - 1, so x = 0, w = 32 stays in column 0 instead of spilling
  // into column 1.
  const int c0 = in.x / kTile, c1 = (in.x + in.w - 1) / kTile;
  const int r0 = in.y / kTile, r1 = (in.y + in.h - 1) / kTile;
  for (int row = r0; row <= r1; ++row)
    std::fill_n(m_marks.begin() + row * m_columns + c0, c1 - c0 + 1, std::uint8_t{1});
}

void WidgetTiles::markAll() { std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{1}); }

int WidgetTiles::marked() const { return static_cast<int>(std::count(m_marks.begin(), m_marks.end(), 1)); }

std::vector<PixelRect> WidgetTiles::runs(bool marked) const {
  const std::uint8_t want = marked ? 1 : 0;
  // Runs in tile units first; a run still open from the row above grows downwards.
  struct Run {
    int c0, c1, r0, r1;  // columns [c0, c1), rows [r0, r1)
  };
  std::vector<Run> done, open;
  for (int row = 0; row < m_rows; ++row) {
    std::vector<Run> next;
    for (int c = 0; c < m_columns;) {
      if (m_marks[static_cast<std::size_t>(row * m_columns + c)] != want) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < m_columns && m_marks[static_cast<std::size_t>(row * m_columns + end)] == want) ++end;
      // Only a run with the same two column ends is continued; a wider or narrower one starts a
      // new rectangle.
      auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.c0 == c && o.c1 == end; });
      if (same != open.end()) {
        next.push_back({c, end, same->r0, row + 1});
        open.erase(same);
      } else {
        next.push_back({c, end, row, row + 1});
      }
      c = end;
    }
    // Whatever is left in open found no match in this row and cannot grow further.
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  std::vector<PixelRect> out;
  out.reserve(done.size());
  for (const Run& r : done) {
    const int x0 = r.c0 * kTile, y0 = r.r0 * kTile;
    // At a width of 100 the fourth column would end at 128, so it is cut to 100.
    out.push_back({x0, y0, std::min(r.c1 * kTile, m_width) - x0, std::min(r.r1 * kTile, m_height) - y0});
  }
  return out;
}

}  // namespace engine
