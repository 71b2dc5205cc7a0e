/*
 * Converts world positions to map positions and paints the map picture pixel by pixel on the CPU.
 * mapOffset() turns a world point into metres right of and ahead of the target; screenPoint() and
 * marks() scale that to canvas pixels, and currentView() rescales the marks to picture pixels. In
 * a windowed run lateUpdate() asks stale() to compare a fresh currentView() with m_painted, the
 * view saved by the last paint(). When they differ enough, paint() samples the cached ground for
 * each pixel and draws the marks over it.
 */
#include "engine/minimap/minimap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/assets/sprite_library.hpp"
#include "engine/render/top_down_picture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {
// Item sizes are given for a 1080-pixel-high screen; the canvas is 720 high.
constexpr float kItemScale = Canvas::kHeight / 1080.0f;

// The horizontal forward and right of an object (unit length), or +Z and +X when it has none.
void horizontalAxes(const GameObject* obj, bool rotate, Vec3& forward, Vec3& right) {
  // Set before the early returns, so both axes are usable on every way out.
  forward = {0, 0, 1};
  right = {1, 0, 0};
  if (!obj || !rotate) return;
  Vec3 f = obj->transform().forward();
  // Dropping y removes pitch. An object facing straight up or down has no heading left, and the
  // length test below then keeps north instead of dividing by nearly zero.
  f.y = 0;
  const float len = f.length();
  if (len < 1e-4f) return;
  forward = f * (1.0f / len);
  // A quarter turn clockwise seen from above: forward (0, 0, 1) gives right (1, 0, 0), the same
  // pair as the defaults.
  right = Vec3{forward.z, 0, -forward.x};
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Blends `c` with coverage `a` into pixel (x, y).
void blend(Picture& pic, int x, int y, Color c, float a) {
  // This bounds test lets disc() and arrow() loop over boxes that hang over the picture's edge.
  if (x < 0 || y < 0 || x >= pic.width || y >= pic.height || a <= 0) return;
  std::uint8_t* p = &pic.rgba[static_cast<std::size_t>((y * pic.width + x) * 4)];
  const float k = std::clamp(a * c.a, 0.0f, 1.0f);
  p[0] = byte(p[0] / 255.0f + (c.r - p[0] / 255.0f) * k);
  p[1] = byte(p[1] / 255.0f + (c.g - p[1] / 255.0f) * k);
  p[2] = byte(p[2] / 255.0f + (c.b - p[2] / 255.0f) * k);
  // Alpha takes the larger value, so a translucent mark never thins opaque ground, yet still shows
  // over a transparent corner.
  p[3] = byte(std::max(p[3] / 255.0f, k));
}

// A filled disc of radius r pixels, anti-aliased.
void disc(Picture& pic, float cx, float cy, float r, Color c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      // Signed distance from the pixel's centre to the circle, negative inside. Coverage falls
      // from 1 at -0.5 to 0 at +0.5, which gives a one-pixel soft edge.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - r;
      blend(pic, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

// An arrow head of length `len` pixels pointing along (dx, dy).
void arrow(Picture& pic, float cx, float cy, float dx, float dy, float len, Color c) {
  const float px = -dy, py = dx;  // across
  // The tip lies 0.6 of the length ahead of the centre and the back corners 0.4 behind it, so the
  // head measures `len` from front to back.
  const float tipX = cx + dx * len * 0.6f, tipY = cy + dy * len * 0.6f;
  const float lx = cx - dx * len * 0.4f + px * len * 0.45f, ly = cy - dy * len * 0.4f + py * len * 0.45f;
  const float rx = cx - dx * len * 0.4f - px * len * 0.45f, ry = cy - dy * len * 0.4f - py * len * 0.45f;
  const float nx = cx - dx * len * 0.15f, ny = cy - dy * len * 0.15f;  // the notch at the back
  // The sign tells on which side of the line a-b the point lies; zero is on the line.
  auto side = [](float ax, float ay, float bx, float by, float x, float y) {
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
  };
  const int x0 = static_cast<int>(cx - len), x1 = static_cast<int>(cx + len);
  const int y0 = static_cast<int>(cy - len), y1 = static_cast<int>(cy + len);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Four samples per pixel give coverage in quarters: three inside blend at 0.75.
      int inside = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          const float fx = static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx);
          const float fy = static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy);
          // The head is two triangles that share the edge from tip to notch. Each is tested with
          // both signs, so the winding of its corners does not matter.
          const bool a = side(tipX, tipY, lx, ly, fx, fy) <= 0 && side(lx, ly, nx, ny, fx, fy) <= 0 &&
                         side(nx, ny, tipX, tipY, fx, fy) <= 0;
          const bool b = side(tipX, tipY, nx, ny, fx, fy) <= 0 && side(nx, ny, rx, ry, fx, fy) <= 0 &&
                         side(rx, ry, tipX, tipY, fx, fy) <= 0;
          const bool a2 = side(tipX, tipY, lx, ly, fx, fy) >= 0 && side(lx, ly, nx, ny, fx, fy) >= 0 &&
                          side(nx, ny, tipX, tipY, fx, fy) >= 0;
          const bool b2 = side(tipX, tipY, nx, ny, fx, fy) >= 0 && side(nx, ny, rx, ry, fx, fy) >= 0 &&
                          side(rx, ry, tipX, tipY, fx, fy) >= 0;
          if (a || b || a2 || b2) ++inside;
        }
      blend(pic, x, y, c, static_cast<float>(inside) / 4.0f);
    }
}
}  // namespace

Minimap::Minimap() {
  setHooks(kLateUpdate);
  char name[48];
  // The object's address in the name keeps minimaps that exist at the same time on separate
  // sprites.
  std::snprintf(name, sizeof name, "minimap_%p", static_cast<const void*>(this));
  m_sprite = name;
}

Vec2 Minimap::screenCentre() const {
  const auto* r = gameObject().getComponent<UiRect>();
  if (!r) return {};
  const Rect s = r->screenRect();
  return {s.x + s.w / 2, s.y + s.h / 2};
}

float Minimap::screenRadius() const {
  const auto* r = gameObject().getComponent<UiRect>();
  if (!r) return 0;
  const Rect s = r->screenRect();
  // Half the shorter side, so a round map fits in a rectangle of other proportions.
  return std::min(s.w, s.h) / 2;
}

Vec2 Minimap::mapOffset(Vec3 world) const {
  Vec3 forward, right;
  horizontalAxes(target, rotateWithTarget, forward, right);
  const Vec3 centre = target ? target->transform().position() : Vec3{};
  const Vec3 d = world - centre;
  // Both axes are horizontal, so height differences drop out. With the target at (10, 0, 10)
  // facing +X, the point (15, 0, 10) gives (0, 5): straight up on the map.
  return {d.dot(right), d.dot(forward)};
}

std::optional<Vec2> Minimap::screenPoint(Vec3 world) const {
  // Also guards the division by `radius` below.
  if (radius <= 0) return std::nullopt;
  const Vec2 m = mapOffset(world);
  const bool outside = round ? m.length() > radius : std::max(std::abs(m.x), std::abs(m.y)) > radius;
  if (outside) return std::nullopt;
  const float k = screenRadius() / radius;
  const Vec2 c = screenCentre();
  // Map up is positive but canvas y grows downwards, hence the minus. With radius 120 and a screen
  // radius of 90, a point 40 m ahead lands 30 pixels above the centre.
  return Vec2{c.x + m.x * k, c.y - m.y * k};
}

std::vector<Minimap::Mark> Minimap::marks() const {
  std::vector<Mark> out;
  if (radius <= 0) return out;
  const float k = screenRadius() / radius;
  const Vec2 c = screenCentre();
  for (const MinimapItem* item : scene().findComponents<MinimapItem>()) {
    if (!item->visible()) continue;
    Vec2 m = mapOffset(item->transform().position());
    const float len = m.length();
    if (len > radius) {
      if (!item->keepOnEdge && !marksOnEdge) continue;
      // An item 240 m away on a 120 m map is scaled by 0.45 to 108 m, just inside the rim.
      m = m * (radius * 0.9f / len);  // on the rim, in the direction of the item
    }
    // A size of 10 becomes about 6.7 canvas pixels, which the default minMarkSize raises to 12.
    out.push_back({item, {c.x + m.x * k, c.y - m.y * k}, std::max(minMarkSize, item->size * kItemScale)});
  }
  return out;
}

bool Minimap::isGround(const MeshRenderer& r) const {
  if (!r.mesh) return false;
  bool moving = false;
  for (const Transform* t = &r.transform(); t; t = t->parent()) {
    if (t->gameObject().compareTag(groundTag)) return true;
    // The walk goes on after a body is found, because a tagged ancestor further up still makes the
    // mesh ground.
    if (t->gameObject().getComponent<RigidBody>()) moving = true;
  }
  if (moving) return false;
  // Flat static drawings lying on the ground: roads, markings, painted bays.
  float lo = 1e30f, hi = -1e30f;
  for (Vec3 p : r.mesh->positions) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  return (hi - lo) * r.transform().lossyScale().y <= flatHeight;
}

// stale() reports true without a ground picture, so the next lateUpdate() in a window repaints and
// paint() rebuilds it.
void Minimap::invalidateGround() { m_ground.reset(); }

Minimap::PaintedView Minimap::currentView() const {
  PaintedView v;
  Vec3 right;
  horizontalAxes(target, rotateWithTarget, v.forward, right);
  v.centre = target ? target->transform().position() : Vec3{};
  // Must clamp as paint() does, so that `half` is half the width of the picture painted.
  v.half = static_cast<float>(std::clamp(resolution, 16, 1024)) / 2;
  v.metresPerPixel = radius / v.half;
  // Marks, in picture pixels: the widget's canvas pixels scaled to the picture.
  const float toPic = screenRadius() > 0 ? v.half / screenRadius() : 1;
  const Vec2 c = screenCentre();
  for (const Mark& m : marks()) {
    PaintedMark p;
    p.item = m.item;
    // Mark positions already have y growing downwards, so they are only shifted and scaled, not
    // flipped.
    p.at = {v.half + (m.at.x - c.x) * toPic, v.half + (m.at.y - c.y) * toPic};
    p.radius = std::max(2.0f, m.size * toPic / 2);
    p.color = m.item->color;
    if (m.item->pointer) {
      const Vec3 f = m.item->transform().forward();
      const float dx = f.dot(right), dy = -f.dot(v.forward), len = std::hypot(dx, dy);
      // A pointer facing straight up or down has no direction on the map and is drawn pointing up.
      p.heading = len < 1e-4f ? Vec2{0, -1} : Vec2{dx / len, dy / len};
    }
    v.marks.push_back(p);
  }
  return v;
}

bool Minimap::stale() const {
  if (!m_ground || !m_picture) return true;
  // The comparison is with the last painted view, not the last frame's, so slow drift adds up
  // until it reaches the threshold.
  const PaintedView now = currentView(), &was = m_painted;
  constexpr float kPixel = 0.5f;  // picture pixels a change must reach to show
  if (now.half != was.half || now.metresPerPixel != was.metresPerPixel || now.marks.size() != was.marks.size())
    return true;
  // A shift of the centre moves the ground by as many pixels; a turn moves the rim by its angle
  // times the picture's half width (the forward vectors' distance is that angle, near enough).
  if ((now.centre - was.centre).length() / now.metresPerPixel >= kPixel) return true;
  // With a half width of 96, a turn of 0.01 radians moves the rim 0.96 pixels and repaints; 0.005
  // moves it 0.48 and does not.
  if ((now.forward - was.forward).length() * now.half >= kPixel) return true;
  for (std::size_t i = 0; i < now.marks.size(); ++i) {
    const PaintedMark &a = now.marks[i], &b = was.marks[i];
    if (a.item != b.item || a.radius != b.radius || !(a.color == b.color)) return true;
    // 2.6 is the arrow length factor used in paint(), so this estimates how far the arrow's tip
    // swings; the two must change together.
    if ((a.at - b.at).length() >= kPixel || (a.heading - b.heading).length() * a.radius * 2.6f >= kPixel) return true;
  }
  return false;
}

void Minimap::paint() {
  const int n = std::clamp(resolution, 16, 1024);
  if (!m_ground) {
    std::vector<const MeshRenderer*> renderers;
    for (const MeshRenderer* r : scene().findComponents<MeshRenderer>())
      if (isGround(*r)) renderers.push_back(r);
    m_ground = std::make_shared<TopDownPicture>(renderers, groundPixelsPerMetre, background);
  }
  // Only a new size replaces the picture and registers it again; otherwise the same buffer is
  // painted over.
  if (!m_picture || m_picture->width != n) {
    m_picture = std::make_shared<Picture>();
    m_picture->width = m_picture->height = n;
    m_picture->rgba.assign(static_cast<std::size_t>(n * n * 4), 0);
    engine().sprites().add(m_sprite, m_picture);
  }
  Picture& pic = *m_picture;
  // Saved for stale() to compare with later. The item pointers kept in it are then only compared,
  // never followed, so an item may be gone by that time.
  m_painted = currentView();
  const PaintedView& v = m_painted;
  const Vec3 right{v.forward.z, 0, -v.forward.x};
  const float half = v.half;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float sx = static_cast<float>(x) + 0.5f - half, sy = static_cast<float>(y) + 0.5f - half;
      const float cover = round ? std::clamp(half - std::hypot(sx, sy), 0.0f, 1.0f) : 1.0f;
      std::uint8_t* p = &pic.rgba[static_cast<std::size_t>((y * n + x) * 4)];
      if (cover <= 0) {
        // Cleared explicitly, since the reused buffer may still hold part of an earlier mark here.
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      // Rows run downwards, so sy is negated to put what lies ahead at the top.
      const Vec3 w = v.centre + right * (sx * v.metresPerPixel) + v.forward * (-sy * v.metresPerPixel);
      const Color c = m_ground->sample(w.x, w.z);
      p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(cover);
    }
  const Color rim{0.02f, 0.03f, 0.08f, 0.85f};
  // Each mark is drawn twice, first slightly larger in the dark rim colour, then in its own colour
  // on top.
  for (const PaintedMark& m : v.marks) {
    if (m.item->pointer) {
      arrow(pic, m.at.x, m.at.y, m.heading.x, m.heading.y, m.radius * 2.6f + 2, rim);
      arrow(pic, m.at.x, m.at.y, m.heading.x, m.heading.y, m.radius * 2.6f, m.color);
    } else {
      disc(pic, m.at.x, m.at.y, m.radius + 1.5f, rim);
      disc(pic, m.at.x, m.at.y, m.radius, m.color);
    }
  }
  ++pic.revision;
  if (view) view->sprite = m_sprite;
}

void Minimap::lateUpdate() {
  // Headless runs keep the state only; the picture is for the window.
  if (engine().app().headless()) return;
  if (stale()) paint();
}

ENGINE_NAMES(Minimap) {
  ENGINE_FIELD(target);
  ENGINE_FIELD(radius);
  ENGINE_FIELD(rotateWithTarget);
  ENGINE_FIELD(round);
  ENGINE_FIELD(groundTag);
  ENGINE_FIELD(resolution);
  ENGINE_FIELD(marksOnEdge);
  // Lists the marks as text, such as "Stop 640 360; Bus 700 300", or "none". The buffer cuts an
  // entry longer than 95 characters.
  bind.op("marks", {0}, [](Minimap& self, const NameTable::Args&) {
    std::string out;
    for (const Mark& m : self.marks()) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s%s %.0f %.0f", out.empty() ? "" : "; ", m.item->gameObject().name().c_str(),
                    m.at.x, m.at.y);
      out += buf;
    }
    return NameTable::OpResult{true, out.empty() ? "none" : out};
  });
}

}  // namespace engine
