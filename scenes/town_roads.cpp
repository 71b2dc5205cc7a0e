// Roads: asphalt with a vertex-colour texture, centre dashes and edge lines, pavements with kerbs,
// all broken where another road crosses or joins. Only drawn: the ground pieces carry the wheels.
#include <cmath>
#include <functional>

#include "engine/core/math_util.hpp"
#include "scenes/road_strip.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

// The centre line resampled every `step` metres or less, with the right-hand normal at each point
// and the distance along the line.
struct Sampled {
  std::vector<Vec3> p, right;
  std::vector<float> s;
};

Sampled resample(const std::vector<Vec3>& line, float step) {
  Sampled out;
  float run = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], b = line[i + 1];
    const float len = (b - a).length();
    const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    for (int k = (i == 0 ? 0 : 1); k <= n; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(n);
      out.p.push_back(a + (b - a) * f);
      out.s.push_back(run + len * f);
    }
    run += len;
  }
  for (std::size_t i = 0; i < out.p.size(); ++i) {
    const Vec3 a = out.p[i > 0 ? i - 1 : i], b = out.p[i + 1 < out.p.size() ? i + 1 : i];
    const Vec3 d = engine::normalize(Vec3{b.x - a.x, 0, b.z - a.z});
    out.right.push_back({d.z, 0, -d.x});
  }
  return out;
}

// The runs of kept segments to draw as one quad each: segment i (samples i..i+1) is kept when
// `keep` holds at both ends; a run goes on while the line runs straight, up to `maxRun` metres.
// Calls draw(first, last sample).
// A flat colour runs up to kMaxRun (a long quad would stretch the part of the town it is culled
// with); a noise texture shaded per vertex up to kNoiseRun, which keeps its mottling about as fine
// as a car is long for a quarter of the triangles of one quad a metre.
constexpr float kMaxRun = 16;
constexpr float kNoiseRun = 4;
void runs(const Sampled& r, const std::function<bool(std::size_t)>& keep, float maxRun,
          const std::function<void(std::size_t, std::size_t)>& draw) {
  for (std::size_t i = 0; i + 1 < r.p.size(); ++i) {
    if (!keep(i) || !keep(i + 1)) continue;
    std::size_t end = i + 1;
    while (end + 1 < r.p.size() && keep(end + 1) && r.s[end + 1] - r.s[i] <= maxRun &&
           r.right[end].dot(r.right[i]) > 0.99999f && r.right[end + 1].dot(r.right[i]) > 0.99999f)
      ++end;
    draw(i, end);
    i = end - 1;
  }
}

// A strip between lateral offsets lo..hi at height y over the samples where `keep` holds,
// coloured per vertex by `color`, straight runs merged (shorter ones for a noise texture).
void strip(MeshBuilder& m, const Sampled& r, float lo, float hi, float y, const std::function<bool(std::size_t)>& keep,
           const std::function<Color(Vec3)>& color, bool noise = false) {
  runs(r, keep, noise ? kNoiseRun : kMaxRun, [&](std::size_t i, std::size_t j) {
    const Vec3 a0 = r.p[i] + r.right[i] * lo + Vec3{0, y, 0}, a1 = r.p[i] + r.right[i] * hi + Vec3{0, y, 0};
    const Vec3 b0 = r.p[j] + r.right[j] * lo + Vec3{0, y, 0}, b1 = r.p[j] + r.right[j] * hi + Vec3{0, y, 0};
    m.quad(a0, b0, b1, a1, color(a0), color(b0), color(b1), color(a1));
  });
}

// A vertical face along the offset `at`, from y0 to y1 (the kerb's face), straight runs merged.
void face(MeshBuilder& m, const Sampled& r, float at, float y0, float y1, const std::function<bool(std::size_t)>& keep, Color c) {
  runs(r, keep, kMaxRun, [&](std::size_t i, std::size_t j) {
    const Vec3 a = r.p[i] + r.right[i] * at, b = r.p[j] + r.right[j] * at;
    m.quad(a + Vec3{0, y0, 0}, b + Vec3{0, y0, 0}, b + Vec3{0, y1, 0}, a + Vec3{0, y1, 0}, c);
  });
}

// A closed road with rounded corners as a Bezier path for the road kit (path x, y are world x, z):
// per corner a quarter arc (a cubic with controls 0.5523 r along the tangents) and the straight to
// the next corner, as anchors and controls of a closed path.
std::vector<engine::Vec2> roundedLoop(const TownRoad& road) {
  std::vector<engine::Vec2> pts;
  const std::vector<Vec3>& c = road.corners;
  const std::size_t n = c.size();
  const float r = road.cornerRadius, k = 0.5523f * r;
  auto xz = [](Vec3 v) { return engine::Vec2{v.x, v.z}; };
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 prev = c[(i + n - 1) % n], at = c[i], next = c[(i + 1) % n];
    const Vec3 in = engine::normalize(at - prev), out = engine::normalize(next - at);
    const Vec3 arcStart = at - in * r, arcEnd = at + out * r;
    const Vec3 nextArcStart = next - out * r;
    pts.push_back(xz(arcStart));                       // anchor: the arc begins
    pts.push_back(xz(arcStart + in * k));              // arc controls
    pts.push_back(xz(arcEnd - out * k));
    pts.push_back(xz(arcEnd));                         // anchor: the straight begins
    pts.push_back(xz(arcEnd + (nextArcStart - arcEnd) * (1.0f / 3)));  // straight controls
    pts.push_back(xz(arcEnd + (nextArcStart - arcEnd) * (2.0f / 3)));
  }
  return pts;
}

void road(engine::Scene& scene, engine::GameObject& root, const TownLayout& t, std::size_t index) {
  const Sampled r = resample(t.roads[index].line, 1);
  const float half = t.roadWidth / 2, pw = t.pavementWidth, kerb = t.kerbHeight;
  const float lift = 0.02f + 0.008f * static_cast<float>(index);  // crossing asphalt never fights
  const int self = static_cast<int>(index);
  auto clearAt = [&](std::size_t i, float lateral, float margin) {
    const Vec3 p = r.p[i] + r.right[i] * lateral;
    return t.distanceToRoads(p.x, p.z, self) > half + margin;
  };
  MeshBuilder asphalt, paint, pave;
  const TownRoad& def = t.roads[index];
  const bool curvedLoop = def.closed && def.cornerRadius > 0 && def.corners.size() >= 3;
  if (curvedLoop) {
    // The ring road's asphalt is laid by the road kit along its Bezier path.
    RoadStripLayout ring;
    ring.name = def.name + " asphalt";
    ring.origin = {0, lift, 0};
    ring.points = roundedLoop(def);
    ring.closed = true;
    ring.roadWidth = t.roadWidth;
    ring.spacing = 2;  // its curves stay within a couple of centimetres of the kerbs
    ring.color = kAsphalt;
    buildRoadStrip(scene, ring).transform().setParent(&root.transform());
  } else {
    strip(asphalt, r, -half, half, lift, [](std::size_t) { return true; },
          [](Vec3 p) { return engine::shade(kAsphalt, 1 + 0.07f * engine::groundNoise(p.x * 2, p.z * 2)); }, true);
  }
  // Markings: dashes on the centre line, solid lines near both edges; none inside junctions.
  std::vector<char> open(r.p.size());
  for (std::size_t i = 0; i < r.p.size(); ++i) open[i] = clearAt(i, 0, 2.5f);
  auto dash = [&](std::size_t i) { return open[i] && std::fmod(r.s[i], 9.0f) < 4.0f; };
  auto line = [&](std::size_t i) { return static_cast<bool>(open[i]); };
  auto flatPaint = [](Color c) { return [c](Vec3) { return c; }; };
  strip(paint, r, -0.08f, 0.08f, lift + 0.01f, dash, flatPaint(kWhitePaint));
  for (float side : {-1.0f, 1.0f})
    strip(paint, r, side * (half - 0.45f) - 0.08f, side * (half - 0.45f) + 0.08f, lift + 0.01f, line, flatPaint(kWhitePaint));
  // Zebra crossings where the road enters each junction: stripes along the road, 3 m long.
  for (std::size_t i = 1; i < r.p.size(); ++i) {
    if (open[i] == open[i - 1]) continue;
    const float edge = r.s[open[i] ? i : i - 1];
    const float from = open[i] ? edge + 1.0f : edge - 4.0f, to = from + 3.0f;
    auto inside = [&](std::size_t k) { return r.s[k] >= from - 0.01f && r.s[k] <= to + 0.01f; };
    for (float x = -half + 0.9f; x < half - 0.6f; x += 1.1f)
      strip(paint, r, x, x + 0.55f, lift + 0.01f, inside, flatPaint(kWhitePaint));
  }
  // Pavements and kerbs on both sides, cut where another road's asphalt runs.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<char> keep(r.p.size());
    for (std::size_t i = 0; i < r.p.size(); ++i) keep[i] = clearAt(i, side * (half + pw / 2), 0.3f);
    auto k = [&](std::size_t i) { return static_cast<bool>(keep[i]); };
    const float in = side * half, out = side * (half + pw);
    const float a = std::min(in, out), b = std::max(in, out);
    const float kerbEdge = in + side * 0.3f;
    strip(pave, r, std::min(in, kerbEdge), std::max(in, kerbEdge), kerb, k, flatPaint(kKerb));
    strip(pave, r, side > 0 ? kerbEdge : a, side > 0 ? b : kerbEdge, kerb, k,
          [](Vec3 p) { return engine::shade(kPavement, 1 + 0.05f * engine::groundNoise(p.x * 3, p.z * 3)); }, true);
    face(pave, r, in, 0, kerb, k, engine::shade(kKerb, 0.85f));
    face(pave, r, out, 0, kerb, k, engine::shade(kPavement, 0.8f));
  }
  const std::string name = t.roads[index].name;
  if (!curvedLoop) decoration(scene, &root, name, asphalt, false);
  decoration(scene, &root, name + " markings", paint, false);
  decoration(scene, &root, name + " pavements", pave, false);
}
}  // namespace

void buildRoads(engine::Scene& scene, const TownLayout& layout) {
  engine::GameObject& root = scene.createObject("Roads");
  for (std::size_t i = 0; i < layout.roads.size(); ++i) road(scene, root, layout, i);
}

}  // namespace scenes::town
