#include "mission/autopilot_route.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/math_util.hpp"

namespace {
engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

namespace {
constexpr float kArcStep = 1;  // metres between the points of a rounded corner

std::vector<engine::Vec3> withoutRepeats(const std::vector<engine::Vec3>& points) {
  std::vector<engine::Vec3> out;
  for (const engine::Vec3& p : points)
    if (out.empty() || (flat(p) - flat(out.back())).length() >= 0.01f) out.push_back(p);
  return out;
}
}  // namespace

AutopilotRoute::AutopilotRoute(const std::vector<engine::Vec3>& input, float cornerRadius) {
  const std::vector<engine::Vec3> points = withoutRepeats(input);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (cornerRadius <= 0 || i == 0 || i + 1 == points.size()) {
      add(points[i]);
      continue;
    }
    const engine::Vec3 p = points[i];
    const engine::Vec3 in = flat(p) - flat(points[i - 1]);
    const engine::Vec3 out = flat(points[i + 1]) - flat(p);
    const engine::Vec3 dIn = engine::normalize(in), dOut = engine::normalize(out);
    const float turn = engine::angleBetween(dIn, dOut) * engine::kDegToRad;
    if (turn < 0.02f || turn > 3.1f) {
      add(p);
      continue;
    }
    // A circular arc tangent to both legs, using at most half of each.
    const float half = std::tan(turn / 2);
    const float t = std::min({cornerRadius * half, in.length() / 2, out.length() / 2});
    const float r = t / half;
    engine::Vec3 n{dIn.z, 0, -dIn.x};
    if (n.dot(dOut) < 0) n = n * -1.0f;
    const engine::Vec3 a = p - dIn * t;
    const engine::Vec3 centre = a + n * r;
    const int steps = std::max(2, static_cast<int>(std::ceil(turn * r / kArcStep)));
    for (int k = 0; k <= steps; ++k) {
      const float phi = turn * static_cast<float>(k) / static_cast<float>(steps);
      add(centre - n * (r * std::cos(phi)) + dIn * (r * std::sin(phi)));
    }
  }
}

void AutopilotRoute::add(engine::Vec3 p) {
  if (!m_points.empty() && (flat(p) - flat(m_points.back())).length() < 0.01f) return;
  m_arc.push_back(m_points.empty() ? 0 : m_arc.back() + (flat(p) - flat(m_points.back())).length());
  m_points.push_back(p);
}

std::size_t AutopilotRoute::segmentAt(float s) const {
  const auto it = std::upper_bound(m_arc.begin(), m_arc.end(), s);
  const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - m_arc.begin() - 1, 0));
  return std::min(i, m_points.size() - 2);
}

float AutopilotRoute::project(engine::Vec3 p, float from, float to) const {
  if (empty()) return 0;
  from = engine::clamp(from, 0, length());
  to = engine::clamp(to, from, length());
  float best = from;
  float bestDistance = 1e30f;
  for (std::size_t i = segmentAt(from); i + 1 < m_points.size() && m_arc[i] <= to; ++i) {
    const engine::Vec3 a = flat(m_points[i]);
    const engine::Vec3 ab = flat(m_points[i + 1]) - a;
    const float len = m_arc[i + 1] - m_arc[i];
    const float t = engine::clamp((flat(p) - a).dot(ab) / (len * len), 0, 1);
    const float s = engine::clamp(m_arc[i] + t * len, from, to);
    // pointAt(s), its segment found by stepping from this one (s lies in [0, length()]).
    const float d = (flat(p) - flat(pointIn(segmentFrom(i, s), s))).lengthSquared();
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

float AutopilotRoute::offset(engine::Vec3 p, float s) const { return (flat(p) - flat(pointAt(s))).length(); }

std::size_t AutopilotRoute::segmentFrom(std::size_t from, float s) const {
  // The distances grow strictly (repeated points are dropped), so this is the last segment that
  // starts at or before s, as segmentAt() finds it.
  std::size_t i = std::min(from, m_points.size() - 2);
  while (i + 2 < m_points.size() && m_arc[i + 1] <= s) ++i;
  while (i > 0 && m_arc[i] > s) --i;
  return i;
}

engine::Vec3 AutopilotRoute::pointIn(std::size_t i, float s) const {
  const float len = m_arc[i + 1] - m_arc[i];
  return engine::lerp(m_points[i], m_points[i + 1], (s - m_arc[i]) / len);
}

engine::Vec3 AutopilotRoute::pointAt(float s) const {
  if (m_points.empty()) return {};
  if (m_points.size() == 1) return m_points.front();
  s = engine::clamp(s, 0, length());
  return pointIn(segmentAt(s), s);
}

engine::Vec3 AutopilotRoute::pointFrom(std::size_t& segment, float s) const {
  s = engine::clamp(s, 0, length());
  segment = segmentFrom(segment, s);
  return pointIn(segment, s);
}

engine::Vec3 AutopilotRoute::directionAt(float s) const {
  if (empty()) return engine::Vec3::forward();
  const std::size_t i = segmentAt(engine::clamp(s, 0, length()));
  return engine::normalize(flat(m_points[i + 1]) - flat(m_points[i]));
}

float AutopilotRoute::turnBetween(engine::Vec3 back, engine::Vec3 mid, engine::Vec3 ahead, float straightCosine) {
  // The chord directions on either side: a sharp corner and a smooth curve read alike.
  const engine::Vec3 before = flat(mid) - flat(back);
  const engine::Vec3 after = flat(ahead) - flat(mid);
  const float lb = before.lengthSquared(), la = after.lengthSquared();
  if (lb < 1e-6f || la < 1e-6f) return 0;
  // cos > straightCosine, squared; the 1e-4 margin is far wider than the rounding of either side.
  const float dot = before.dot(after);
  if (straightCosine < 1 && dot > 0 && dot * dot > straightCosine * straightCosine * (1 + 1e-4f) * lb * la) return 0;
  return engine::angleBetween(before, after);
}

float AutopilotRoute::turnAround(float s, float half) const {
  if (empty()) return 0;
  return turnBetween(pointAt(s - half), pointAt(s), pointAt(s + half));
}

AutopilotRoute::Walk AutopilotRoute::walkFrom(float s) const {
  if (empty()) return {};
  const std::size_t i = segmentAt(engine::clamp(s, 0, length()));
  return {i, i, i};
}

float AutopilotRoute::turnAround(float s, float half, Walk& walk, float straightCosine) const {
  if (empty()) return 0;
  // Both chords on one segment (at least the chords' length, on the ground): they point the same
  // way to far within the rounding margin, so the turn reads as 0 without placing the points.
  if (straightCosine < 1) {
    const float back = engine::clamp(s - half, 0, length()), ahead = engine::clamp(s + half, 0, length());
    walk.back = segmentFrom(walk.back, back);
    walk.ahead = segmentFrom(walk.ahead, ahead);
    if (walk.back == walk.ahead) {
      walk.mid = walk.back;
      return 0;
    }
    return turnBetween(pointIn(walk.back, back), pointFrom(walk.mid, s), pointIn(walk.ahead, ahead), straightCosine);
  }
  return turnBetween(pointFrom(walk.back, s - half), pointFrom(walk.mid, s), pointFrom(walk.ahead, s + half),
                     straightCosine);
}
