// Hazards: the quarry (an open pit beside East Avenue with a fall volume filling it and a floor
// that stops whatever falls in) and the road works on West Avenue (a closed lane, barriers, cones
// and workers, each worker inside a "passanger" volume).
#include <cmath>
#include <set>

#include "engine/physics/box_collider.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vec3;

constexpr float kMaxPiece = 40;  // metres: larger static boxes turn into slow triangle meshes
constexpr Color kGravel{0.72f, 0.66f, 0.55f};
constexpr Color kHiVis{1.0f, 0.5f, 0.05f};

// Returns the cut positions from lo to hi, both included, so n pieces give n + 1 values and
// callers loop while i + 1 < size. Dividing evenly leaves no thin remainder: 0 to 100 gives
// ceil(2.5) = 3 pieces with cuts at 0, 33.3, 66.7 and 100. The max keeps one piece even when lo
// equals hi.
std::vector<float> pieces(float lo, float hi) {
  std::vector<float> out{lo};
  const int n = std::max(1, static_cast<int>(std::ceil((hi - lo) / kMaxPiece)));
  for (int i = 1; i <= n; ++i) out.push_back(lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n));
  return out;
}

// The collider is a trigger, so it reports what enters it without stopping it. The object is
// returned so that the caller can list it in missionVolumes.
GameObject& trigger(engine::Scene& scene, GameObject* parent, const std::string& name, Vec3 center, Vec3 size) {
  GameObject& o = scene.createObject(name, parent);
  o.transform().setPosition(center);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

Color rockAt(float y, float along) {
  // Strata: bands of a few tones by depth, broken by noise along the face.
  const float band = std::floor(-y / 1.8f + 0.4f * engine::groundNoise(along * 0.2f, y));
  // The fraction of band * 0.37 jumps about from band to band, so neighbouring strata differ:
  // bands 1, 2 and 3 give 0.37, 0.74 and 0.11, hence k of about 0.91, 0.96 and 0.87. k stays from
  // 0.85 up to just under 1.
  const float k = 0.85f + 0.15f * std::fmod(std::fabs(band) * 0.37f, 1.0f);
  return engine::shade(kRock, k);
}

// Hangs a grid of quads from the rim line a-b down to -depth. The front is on the side of (b - a)
// cross up, so swapping a and b turns the face round.
void pitFace(MeshBuilder& m, Vec3 a, Vec3 b, float depth) {
  const Vec3 d = b - a;
  const float len = d.length();
  // Both counts are cut down to whole numbers, so tiles come out a little larger than 4 by 2 m: a
  // 30 m side gets 7 tiles of 4.29 m, and a depth of 14 gets 7 rows of 2 m.
  const int n = std::max(1, static_cast<int>(len / 4)), rows = std::max(1, static_cast<int>(depth / 2));
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < rows; ++r) {
      const Vec3 p0 = a + d * (static_cast<float>(i) / static_cast<float>(n)), p1 = a + d * (static_cast<float>(i + 1) / static_cast<float>(n));
      const float y0 = -depth * static_cast<float>(r) / static_cast<float>(rows), y1 = -depth * static_cast<float>(r + 1) / static_cast<float>(rows);
      // Distances along the face feed the rock noise. Neighbouring tiles compute the same value at
      // their shared edge, so the colours meet without a seam.
      const float s0 = len * static_cast<float>(i) / static_cast<float>(n), s1 = len * static_cast<float>(i + 1) / static_cast<float>(n);
      m.quad(p0 + Vec3{0, y1, 0}, p1 + Vec3{0, y1, 0}, p1 + Vec3{0, y0, 0}, p0 + Vec3{0, y0, 0}, rockAt(y1, s0), rockAt(y1, s1),
             rockAt(y0, s1), rockAt(y0, s0));
    }
}

// p is the point on the ground under the machine, and local +Z is its front. Offsets that leave
// the vertical axis go through turnYaw, so that they follow the yaw given to each box; purely
// vertical ones need no turning.
void digger(MeshBuilder& m, Vec3 p, float yaw) {
  const Color yellow{0.95f, 0.7f, 0.05f}, dark{0.12f, 0.12f, 0.12f};
  for (float s : {-1.1f, 1.1f}) m.box(p + engine::turnYaw({s, 0.5f, 0}, yaw), {0.7f, 1.0f, 4.2f}, dark, yaw);
  m.box(p + Vec3{0, 1.5f, 0}, {2.6f, 1.0f, 3.0f}, yellow, yaw);
  m.box(p + engine::turnYaw({0.4f, 2.7f, -0.4f}, yaw), {1.4f, 1.5f, 1.5f}, yellow, yaw);
  // The cab's front is at -0.4 + 0.75 = 0.35, so this 0.02 thick pane at 0.36 starts exactly on
  // it. Move the two together.
  m.box(p + engine::turnYaw({0.4f, 2.8f, 0.36f}, yaw), {1.2f, 1.0f, 0.02f}, kGlass, yaw);
  m.box(p + engine::turnYaw({-0.5f, 2.6f, 2.2f}, yaw), {0.35f, 0.35f, 3.2f}, yellow, yaw);
  m.box(p + engine::turnYaw({-0.5f, 1.2f, 3.7f}, yaw), {1.0f, 0.9f, 0.8f}, dark, yaw);
}

void warningSign(MeshBuilder& m, Vec3 p, float yaw) {
  m.cylinder(p, 0.05f, 1.6f, kMetal, 6);
  const Vec3 c = p + Vec3{0, 1.6f, 0};
  // Both triangles face local +Z. f lifts the yellow one 3 cm in front of the red, otherwise the
  // two would flicker in one plane.
  const Vec3 l = engine::turnYaw({-0.5f, 0, 0}, yaw), r = engine::turnYaw({0.5f, 0, 0}, yaw), f = engine::turnYaw({0, 0, 0.03f}, yaw);
  m.triangle(c + l, c + r, c + Vec3{0, 0.9f, 0}, Color{0.85f, 0.1f, 0.1f});
  m.triangle(c + l * 0.7f + f + Vec3{0, 0.12f, 0}, c + r * 0.7f + f + Vec3{0, 0.12f, 0}, c + Vec3{0, 0.7f, 0} + f, Color{0.98f, 0.9f, 0.2f});
}

void quarry(engine::Scene& scene, const TownLayout& t, TownBuild& out) {
  GameObject& root = scene.createObject("Quarry");
  const TownRect p = t.pit;
  const float depth = t.pitDepth;
  // These two meshes are for drawing only. What stops or detects a body is built separately
  // further down from the same pit rectangle and depth, so a change of shape has to be made in
  // both.
  MeshBuilder rock, props;
  // The four sides run in different directions on purpose: each start and end is chosen so that
  // the face looks into the pit.
  pitFace(rock, {p.x0, 0, p.z0}, {p.x1, 0, p.z0}, depth);
  pitFace(rock, {p.x1, 0, p.z1}, {p.x0, 0, p.z1}, depth);
  pitFace(rock, {p.x1, 0, p.z0}, {p.x1, 0, p.z1}, depth);
  pitFace(rock, {p.x0, 0, p.z1}, {p.x0, 0, p.z0}, depth);
  // The floor.
  for (float x = p.x0; x < p.x1 - 0.01f; x += 4)
    for (float z = p.z0; z < p.z1 - 0.01f; z += 4) {
      // The last tile is cut at the pit's edge: over a width of 42 m it runs from 40 to 42. The
      // 0.01 in the loop conditions keeps rounding from adding a sliver after it.
      const float x1 = std::min(x + 4, p.x1), z1 = std::min(z + 4, p.z1);
      auto c = [](float px, float pz) { return engine::shade(kGravel, 0.9f + 0.1f * engine::groundNoise(px, pz)); };
      rock.quad({x, -depth, z}, {x, -depth, z1}, {x1, -depth, z1}, {x1, -depth, z}, c(x, z), c(x, z1), c(x1, z1), c(x1, z));
    }
  // The block's gravel round the rim.
  for (const TownBlock& b : t.blocks) {
    if (b.kind != "quarry") continue;
    const TownRect r = b.rect;
    const float y = 0.012f;
    // The first two strips take the block's whole z length and the last two only the pit's width,
    // so the four meet without overlapping and leave the hole open. This needs the pit to lie
    // inside the block.
    props.quad({r.x0, y, r.z0}, {r.x0, y, r.z1}, {p.x0, y, r.z1}, {p.x0, y, r.z0}, kGravel);
    props.quad({p.x1, y, r.z0}, {p.x1, y, r.z1}, {r.x1, y, r.z1}, {r.x1, y, r.z0}, kGravel);
    props.quad({p.x0, y, r.z0}, {p.x0, y, p.z0}, {p.x1, y, p.z0}, {p.x1, y, r.z0}, kGravel);
    props.quad({p.x0, y, p.z1}, {p.x0, y, r.z1}, {p.x1, y, r.z1}, {p.x1, y, p.z1}, kGravel);
  }
  // Red and white posts and warning signs along the edge: a warning, not a barrier.
  for (float z = p.z0 + 2; z < p.z1; z += 6) {
    for (float x : {p.x0 - 0.8f, p.x1 + 0.8f}) {
      props.box({x, 0.45f, z}, {0.2f, 0.9f, 0.2f}, Color{0.9f, 0.9f, 0.9f});
      props.box({x, 0.75f, z}, {0.22f, 0.22f, 0.22f}, Color{0.85f, 0.1f, 0.1f});
    }
  }
  // Yaw 270 turns the signs towards -x, away from the pit, so they are read from outside it.
  for (float z : {p.z0 + 8, (p.z0 + p.z1) / 2, p.z1 - 8}) warningSign(props, {p.x0 - 1.8f, 0, z}, 270);
  // Work on the floor: a digger and heaps of stone.
  digger(props, {(p.x0 + p.x1) / 2 + 6, -depth, (p.z0 + p.z1) / 2 - 10}, 30);
  for (int i = 0; i < 6; ++i) {
    // Each property draws from its own seed, 91 to 96, with i as the counter, so changing one
    // leaves the others alone. Centres stay 6 m from the faces, which needs a pit more than 12 m
    // wide each way.
    const Vec3 h{p.x0 + 6 + rand01(91, i) * (p.x1 - p.x0 - 12), -depth, p.z0 + 6 + rand01(92, i) * (p.z1 - p.z0 - 12)};
    props.pyramid(h, 5 + rand01(93, i) * 4, 5 + rand01(94, i) * 4, 2 + rand01(95, i) * 2, engine::shade(kRock, 1.1f), rand01(96, i) * 90);
  }
  decoration(scene, &root, "QuarryRock", rock, false);
  decoration(scene, &root, "QuarryProps", props);
  // Collision: a floor reaching under the rim (nothing slips past it), walls on every side up to
  // just under the ground's surface, and fall volumes filling the pit.
  const auto xs = pieces(p.x0 - 10, p.x1 + 10), zs = pieces(p.z0 - 10, p.z1 + 10);
  // Each box is 2 m thick and centred 1 m below the floor, so its top lies exactly at -depth. The
  // last argument marks it as ground, which the bus may touch without damage.
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t k = 0; k + 1 < zs.size(); ++k)
      solidBox(scene, &root, "QuarryFloor", {(xs[i] + xs[i + 1]) / 2, -depth - 1, (zs[k] + zs[k + 1]) / 2},
               {xs[i + 1] - xs[i], 2, zs[k + 1] - zs[k]}, true);
  // With a depth of 14 the wall is 13.98 high and centred at -7.01: its top is at -0.02, so no
  // edge sticks out of the ground, and its foot is at -14, on the floor's top.
  const float wallH = depth - 0.02f, wallY = -0.02f - wallH / 2;
  const auto wx = pieces(p.x0, p.x1), wz = pieces(p.z0, p.z1);
  // The walls are 1 m thick and centred 0.5 m outside the pit, which puts their inner side on the
  // drawn rim line.
  for (std::size_t i = 0; i + 1 < wx.size(); ++i)
    for (float z : {p.z0 - 0.5f, p.z1 + 0.5f})
      solidBox(scene, &root, "QuarryWall", {(wx[i] + wx[i + 1]) / 2, wallY, z}, {wx[i + 1] - wx[i], wallH, 1}, true);
  for (std::size_t k = 0; k + 1 < wz.size(); ++k)
    for (float x : {p.x0 - 0.5f, p.x1 + 0.5f})
      solidBox(scene, &root, "QuarryWall", {x, wallY, (wz[k] + wz[k + 1]) / 2}, {1, wallH, wz[k + 1] - wz[k]}, true);
  // A body has to sink a metre below ground level before it touches the volume. With a depth of 14
  // the volume reaches from -1 to -13.7.
  const float fallTop = -1.0f, fallBottom = -depth + 0.3f;
  for (std::size_t i = 0; i + 1 < wx.size(); ++i)
    for (std::size_t k = 0; k + 1 < wz.size(); ++k) {
      GameObject& f = trigger(scene, &root, "FallZone", {(wx[i] + wx[i + 1]) / 2, (fallTop + fallBottom) / 2, (wz[k] + wz[k + 1]) / 2},
                              {wx[i + 1] - wx[i], fallTop - fallBottom, wz[k + 1] - wz[k]});
      // Long pits are split, so there can be several "fall" entries, and a body across a shared
      // edge touches two of them at once. The entry refers to the object by address, so the object
      // must outlive its use.
      out.missionVolumes.push_back({&f, "fall"});
    }
}

void worker(MeshBuilder& m, Vec3 p, float yaw) {
  const Color trousers{0.15f, 0.2f, 0.35f}, skin{0.85f, 0.65f, 0.5f};
  for (float s : {-0.14f, 0.14f}) m.box(p + engine::turnYaw({s, 0.45f, 0}, yaw), {0.18f, 0.9f, 0.22f}, trousers, yaw);
  // The parts are stacked from the feet at p: legs to 0.9, body 0.89 to 1.61, head to 1.89, helmet
  // to 1.98.
  m.box(p + Vec3{0, 1.25f, 0}, {0.52f, 0.72f, 0.3f}, kHiVis, yaw);
  m.box(p + engine::turnYaw({0, 1.2f, 0.155f}, yaw), {0.5f, 0.06f, 0.01f}, Color{0.9f, 0.9f, 0.85f}, yaw);
  for (float s : {-0.33f, 0.33f}) m.box(p + engine::turnYaw({s, 1.2f, 0}, yaw), {0.14f, 0.66f, 0.16f}, kHiVis, yaw);
  m.box(p + Vec3{0, 1.75f, 0}, {0.26f, 0.28f, 0.26f}, skin, yaw);
  m.box(p + Vec3{0, 1.93f, 0}, {0.34f, 0.1f, 0.34f}, Color{0.98f, 0.85f, 0.1f}, yaw);
}

void trafficCone(MeshBuilder& m, Vec3 p) {
  m.box(p + Vec3{0, 0.02f, 0}, {0.42f, 0.04f, 0.42f}, Color{0.1f, 0.1f, 0.1f});
  m.cone(p + Vec3{0, 0.04f, 0}, 0.17f, 0.7f, kHiVis, 8);
  // At this height the cone has narrowed to just under 0.1, so the white band stands barely
  // outside it and stays visible.
  m.cylinder(p + Vec3{0, 0.33f, 0}, 0.1f, 0.1f, kWhitePaint, 8);
}

void barrier(MeshBuilder& m, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  // This yaw, in degrees, turns local +Z onto the line from a to b, which is why the stripes have
  // their length on z.
  const float len = d.length(), yaw = std::atan2(d.x, d.z) * 57.2957795f;
  // A length of 4 m gives 6 stripes of 0.67 m. At least two are made, so both colours appear.
  const int stripes = std::max(2, static_cast<int>(len / 0.6f));
  for (int i = 0; i < stripes; ++i) {
    const Vec3 c = a + d * ((static_cast<float>(i) + 0.5f) / static_cast<float>(stripes)) + Vec3{0, 0.85f, 0};
    m.box(c, {0.06f, 0.3f, len / static_cast<float>(stripes)}, i % 2 == 0 ? Color{0.9f, 0.1f, 0.1f} : kWhitePaint, yaw);
  }
  for (const Vec3 leg : {a, b}) m.box(leg + Vec3{0, 0.5f, 0}, {0.08f, 1.0f, 0.5f}, kMetal, yaw);
}

void roadWorks(engine::Scene& scene, const TownLayout& t, TownBuild& out) {
  GameObject& root = scene.createObject("RoadWorks");
  const TownRect w = t.works;
  MeshBuilder m;
  // The dug-up patch and a heap of spoil.
  m.quad({w.x0 + 0.6f, 0.09f, w.z0 + 1}, {w.x0 + 0.6f, 0.09f, w.z1 - 1}, {w.x1 - 0.6f, 0.09f, w.z1 - 1}, {w.x1 - 0.6f, 0.09f, w.z0 + 1},
         Color{0.38f, 0.28f, 0.2f});
  m.pyramid({(w.x0 + w.x1) / 2 + 0.8f, 0.09f, w.z1 - 4}, 2.4f, 3, 1.1f, Color{0.45f, 0.33f, 0.22f});
  // Barriers across both ends and along the open lane, with a taper of cones ahead.
  barrier(m, {w.x0, 0, w.z0}, {w.x1, 0, w.z0});
  barrier(m, {w.x0, 0, w.z1}, {w.x1, 0, w.z1});
  for (float z = w.z0 + 2; z < w.z1 - 1; z += 2.5f) trafficCone(m, {w.x0 + 0.2f, 0.03f, z});
  for (int i = 0; i < 6; ++i) {
    // f runs from 0 to 5/6: the first cone stands at x1, 14 m ahead of the barrier, and the last
    // is five sixths of the way to x0, 2.3 m ahead. The barrier itself closes the row.
    const float f = static_cast<float>(i) / 6;
    trafficCone(m, {w.x1 + (w.x0 - w.x1) * f, 0.03f, w.z0 - 14 + 14 * f});
  }
  warningSign(m, {w.x1 + 2.5f, t.kerbHeight, w.z0 - 30}, 180);
  for (std::size_t i = 0; i < t.workers.size(); ++i) {
    const Vec3 p = t.workers[i];
    worker(m, p + Vec3{0, 0.09f, 0}, rand01(31, static_cast<int>(i)) * 360);
    // The figure is raised by 0.09 to stand on the dug-up patch, but the volume starts at the
    // ground and ends at 2.2 m. Only the trigger belongs to the worker; the figure is merged into
    // the shared mesh.
    GameObject& v = trigger(scene, &root, "Worker", p + Vec3{0, 1.1f, 0}, {1.6f, 2.2f, 1.6f});
    out.missionVolumes.push_back({&v, "passanger"});
  }
  // The end barriers stop a bus that tries to drive through the closed lane.
  for (float z : {w.z0, w.z1}) solidBox(scene, &root, "Barrier", {(w.x0 + w.x1) / 2, 0.6f, z}, {w.x1 - w.x0, 1.2f, 0.4f}, false);
  decoration(scene, &root, "RoadWorksMesh", m);
}
}  // namespace

// Both parts append to out.missionVolumes, fall zones first and workers after them, and neither
// clears what is already there.
void buildHazards(engine::Scene& scene, const TownLayout& layout, TownBuild& out) {
  quarry(scene, layout, out);
  roadWorks(scene, layout, out);
}

}  // namespace scenes::town
