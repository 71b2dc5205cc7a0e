// The ground (a collision surface tagged "Finish" and a grass surface with vertex-colour texture), the
// wall that closes the world, and the hills and fields beyond it that make the horizon.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/box_set_collider.hpp"
#include "engine/render/sky.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vec3;

// The ground is drawn and collided in pieces no larger (the wall too: static boxes above this size
// are cut into boxes this size in the physics world).
constexpr float kMaxPiece = 40;
// Metres: how far the ground's collision boxes reach below its surface (nothing lies under it
// but the quarry, whose walls the boxes' sides at the pit's edge continue).
constexpr float kGroundDepth = 1;

// Cuts [lo, hi] at every multiple of kMaxPiece and at the given extra cuts.
std::vector<float> cuts(float lo, float hi, std::initializer_list<float> extra) {
  std::set<float> s{lo, hi};
  for (float v = lo + kMaxPiece; v < hi; v += kMaxPiece) s.insert(v);
  for (float e : extra)
    if (e > lo && e < hi) s.insert(e);
  return {s.begin(), s.end()};
}

Color grassAt(float x, float z) { return engine::shade(kGrass, 1 + 0.1f * engine::groundNoise(x, z)); }

void groundPieces(engine::Scene& scene, const TownLayout& t) {
  GameObject& root = scene.createObject("Ground");
  root.setTag("Finish");
  const auto xs = cuts(-t.half, t.half, {t.pit.x0, t.pit.x1});
  const auto zs = cuts(-t.half, t.half, {t.pit.z0, t.pit.z1});
  // One static box set carries the wheels and everything else, a box under each piece with its
  // top at the surface: rays meet lone boxes exactly (by slabs), and what rests on the ground
  // (cones, crates, a car on its side) collides box against box rather than against triangles;
  // static boxes cost the step nothing until something comes near.
  MeshBuilder grass;
  engine::BoxSetCollider::Boxes surface;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
      const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[k], z1 = zs[k + 1];
      if (t.pit.contains((x0 + x1) / 2, (z0 + z1) / 2)) continue;
      surface.push_back({{(x0 + x1) / 2, -kGroundDepth / 2, (z0 + z1) / 2}, {x1 - x0, kGroundDepth, z1 - z0}, {}});
      // The grass in quads of about 8 m, shaded by noise at each corner.
      const int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / 8))), nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / 8)));
      for (int a = 0; a < nx; ++a)
        for (int b = 0; b < nz; ++b) {
          const float ax = x0 + (x1 - x0) * static_cast<float>(a) / static_cast<float>(nx);
          const float bx = x0 + (x1 - x0) * static_cast<float>(a + 1) / static_cast<float>(nx);
          const float az = z0 + (z1 - z0) * static_cast<float>(b) / static_cast<float>(nz);
          const float bz = z0 + (z1 - z0) * static_cast<float>(b + 1) / static_cast<float>(nz);
          grass.quad({ax, 0, az}, {ax, 0, bz}, {bx, 0, bz}, {bx, 0, az}, grassAt(ax, az), grassAt(ax, bz), grassAt(bx, bz),
                     grassAt(bx, az));
        }
      if (grass.vertexCount() > 20000) decoration(scene, &root, "Grass", grass, false);
    }
  if (!grass.empty()) decoration(scene, &root, "Grass", grass, false);
  engine::GameObject& ground = scene.createObject("GroundSurface", &root);
  ground.setTag("Finish");
  ground.addComponent<engine::BoxSetCollider>().boxes = std::move(surface);
}

// A stone wall round the edge, with pillars; collision in pieces of at most kMaxPiece.
void wall(engine::Scene& scene, const TownLayout& t) {
  GameObject& root = scene.createObject("WorldWall");
  MeshBuilder mesh;
  const float h = t.wallHeight, thick = 1.2f, edge = t.half - thick / 2;
  const Color stone{0.62f, 0.58f, 0.52f}, coping{0.78f, 0.75f, 0.7f};
  for (int side = 0; side < 4; ++side) {
    for (float a = -t.half; a < t.half - 0.01f; a += kMaxPiece) {
      const float len = std::min(kMaxPiece, t.half - a), mid = a + len / 2;
      const bool alongX = side < 2;
      const float fixed = (side % 2 == 0 ? -edge : edge);
      const Vec3 c = alongX ? Vec3{mid, h / 2, fixed} : Vec3{fixed, h / 2, mid};
      const Vec3 size = alongX ? Vec3{len, h, thick} : Vec3{thick, h, len};
      solidBox(scene, &root, "WallPiece", c, size, false);
      mesh.box(c, size, coping, stone);
      // Pillars every 20 m.
      for (float p = a; p < a + len - 0.01f; p += 20) {
        const Vec3 pc = alongX ? Vec3{p, h / 2 + 0.3f, fixed} : Vec3{fixed, h / 2 + 0.3f, p};
        mesh.box(pc, {1.8f, h + 0.6f, 1.8f}, coping, engine::shade(stone, 0.9f));
      }
    }
  }
  decoration(scene, &root, "WallMesh", mesh);
}

// Fields and hills beyond the wall, out of reach: only drawn.
void horizon(engine::Scene& scene, const TownLayout& t) {
  GameObject& root = scene.createObject("Horizon");
  // A clear day: hazy at the horizon, deep blue overhead.
  auto& sky = scene.createObject("Sky", &root).addComponent<engine::Sky>();
  sky.horizon = {0.8f, 0.87f, 0.92f};
  sky.zenith = {0.27f, 0.52f, 0.88f};
  MeshBuilder fields;
  const float far = t.half * 4;
  const Color field = engine::shade(kGrass, 0.85f);
  // Only outside the town's grass (and under the quarry, as the one plane did): a plane under the
  // whole town would cost a software rasteriser a second shading of every ground pixel.
  auto rect = [&](float x0, float z0, float x1, float z1) {
    fields.quad({x0, -0.05f, z0}, {x0, -0.05f, z1}, {x1, -0.05f, z1}, {x1, -0.05f, z0}, field);
  };
  const float h = t.half;
  rect(-far, -far, far, -h);
  rect(-far, h, far, far);
  rect(-far, -h, -h, h);
  rect(h, -h, far, h);
  rect(t.pit.x0, t.pit.z0, t.pit.x1, t.pit.z1);
  decoration(scene, &root, "Fields", fields, false);
  MeshBuilder hills;
  const float pi = 3.14159265f;
  for (int i = 0; i < 40; ++i) {
    const float ang = 2 * pi * static_cast<float>(i) / 40 + rand01(77, i) * 0.1f;
    // Each hill's foot stays well outside the wall.
    const float radius = 40 + rand01(79, i) * 45, height = 14 + rand01(80, i) * 30;
    const float dist = t.half * 1.42f + 25 + radius + rand01(78, i) * 90;
    const Vec3 base{std::sin(ang) * dist, -0.05f, std::cos(ang) * dist};
    const Color c = engine::shade(Color{0.3f, 0.5f, 0.3f}, 0.8f + rand01(81, i) * 0.3f);
    hills.cone(base, radius, height, c, 9);
    // A few dark pines at the hills' feet.
    for (int k = 0; k < 6; ++k) {
      const float a2 = ang + (rand01(82, i * 7 + k) - 0.5f) * 0.15f;
      const float d2 = t.half + 12 + rand01(83, i * 7 + k) * 40;
      const Vec3 p{std::sin(a2) * d2, 0, std::cos(a2) * d2};
      hills.cylinder(p, 0.3f, 2, kTrunk, 5);
      hills.cone(p + Vec3{0, 1.5f, 0}, 2.2f, 7 + rand01(84, i * 7 + k) * 3, Color{0.13f, 0.33f, 0.16f}, 6);
    }
  }
  decoration(scene, &root, "Hills", hills, false);
}
}  // namespace

void buildGround(engine::Scene& scene, const TownLayout& layout) {
  groundPieces(scene, layout);
  wall(scene, layout);
  horizon(scene, layout);
}

}  // namespace scenes::town
