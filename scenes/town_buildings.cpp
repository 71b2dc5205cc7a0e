// Buildings in the town's blocks: homes with pitched or hipped roofs, shops with awnings, towers
// and industrial halls; walls in several colours with windows, doors and roofs. Each building has
// one collision box; all drawing of a block is one merged mesh.
#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

enum class Roof { Flat, Gable, Hip, Shed };

struct Style {
  float lot;          // metres per lot
  float margin;       // metres from the lot's edge
  int minFloors, maxFloors;
  float floorHeight;  // metres
};

Style styleOf(const std::string& kind) {
  if (kind == "houses") return {16, 2.5f, 1, 2, 3.0f};
  if (kind == "shops") return {20, 1.2f, 2, 4, 3.4f};
  if (kind == "downtown") return {26, 2.5f, 5, 11, 3.4f};
  return {34, 3, 1, 1, 8.0f};  // industrial
}

const Color kWalls[] = {{0.93f, 0.86f, 0.72f}, {0.78f, 0.45f, 0.35f}, {0.62f, 0.72f, 0.82f}, {0.95f, 0.93f, 0.88f},
                        {0.7f, 0.78f, 0.6f},   {0.85f, 0.68f, 0.45f}, {0.6f, 0.6f, 0.64f},  {0.9f, 0.75f, 0.78f}};
const Color kRoofs[] = {{0.62f, 0.27f, 0.2f}, {0.32f, 0.33f, 0.38f}, {0.45f, 0.3f, 0.22f}, {0.25f, 0.4f, 0.45f}};
const Color kAwnings[] = {{0.8f, 0.15f, 0.15f}, {0.1f, 0.45f, 0.3f}, {0.15f, 0.3f, 0.7f}, {0.9f, 0.6f, 0.1f}};

// Windows (and a door on the front) over one facade running from `a` to `b` at the wall's foot,
// facing `out`.
void facade(MeshBuilder& m, Vec3 a, Vec3 b, Vec3 out, int floors, float floorH, bool front, bool shopFront, Color door) {
  const Vec3 along = b - a;
  const float len = along.length();
  const Vec3 u = along * (1.0f / len), o = out * 0.05f;
  const int bays = std::max(1, static_cast<int>(len / 3.2f));
  const float bay = len / static_cast<float>(bays);
  const Vec3 up{0, 1, 0};
  auto rect = [&](float s, float y, float w, float h, Color c, float lift) {
    const Vec3 p = a + u * s + up * y + out * lift;
    m.quad(p + u * (-w / 2), p + u * (w / 2), p + u * (w / 2) + up * h, p + u * (-w / 2) + up * h, c);
  };
  const int doorBay = bays / 2;
  for (int f = 0; f < floors; ++f)
    for (int k = 0; k < bays; ++k) {
      const float s = bay * (static_cast<float>(k) + 0.5f), y = floorH * static_cast<float>(f);
      if (f == 0 && front && k == doorBay) {
        rect(s, 0, 1.5f, 2.3f, kFrame, 0.04f);
        rect(s, 0, 1.2f, 2.15f, door, 0.06f);
        continue;
      }
      if (f == 0 && shopFront) {
        rect(s, 0.5f, bay * 0.85f, 2.3f, kFrame, 0.04f);
        rect(s, 0.6f, bay * 0.78f, 2.1f, engine::shade(kGlass, 1.3f), 0.06f);
        continue;
      }
      const float wy = y + floorH * 0.32f, wh = floorH * 0.45f;
      rect(s, wy - 0.12f, 1.5f, wh + 0.24f, kFrame, 0.04f);
      rect(s, wy, 1.25f, wh, kGlass, 0.06f);
    }
  (void)o;
}

// Pitched roofs overhang the walls, so their undersides show from the street: they are two-sided.
void roof(MeshBuilder& m, Roof kind, Vec3 top, float w, float d, float yaw, Color roofC, Color wall, int seed) {
  const std::size_t first = m.indexCount();
  switch (kind) {
    case Roof::Gable:
      m.gableRoof(top, w, d, std::min(w, d) * 0.38f, roofC, wall, yaw);
      m.twoSided(first);
      break;
    case Roof::Hip:
      m.pyramid(top + Vec3{0, -0.1f, 0}, w + 0.8f, d + 0.8f, std::min(w, d) * 0.4f, roofC, yaw);
      m.twoSided(first);
      break;
    case Roof::Shed:
      m.gableRoof(top, w, d, std::min(w, d) * 0.15f, engine::shade(kMetal, 1.4f), wall, yaw);
      m.twoSided(first);
      break;
    case Roof::Flat: {
      // A parapet round the edge and a plant room or water tank on top.
      const Color rim = engine::shade(wall, 0.85f);
      m.box(top + Vec3{0, 0.01f, 0}, {w - 0.2f, 0.02f, d - 0.2f}, Color{0.45f, 0.45f, 0.47f}, yaw);
      m.box(top + engine::turnYaw({0, 0.4f, d / 2 - 0.15f}, yaw), engine::Vec3{w, 0.8f, 0.3f}, rim, rim, yaw);
      m.box(top + engine::turnYaw({0, 0.4f, -d / 2 + 0.15f}, yaw), engine::Vec3{w, 0.8f, 0.3f}, rim, rim, yaw);
      m.box(top + engine::turnYaw({w / 2 - 0.15f, 0.4f, 0}, yaw), engine::Vec3{0.3f, 0.8f, d}, rim, rim, yaw);
      m.box(top + engine::turnYaw({-w / 2 + 0.15f, 0.4f, 0}, yaw), engine::Vec3{0.3f, 0.8f, d}, rim, rim, yaw);
      const Vec3 box = top + engine::turnYaw({w * (rand01(seed, 5) - 0.5f) * 0.4f, 1.1f, d * (rand01(seed, 6) - 0.5f) * 0.4f}, yaw);
      if (rand01(seed, 7) < 0.5f)
        m.box(box, {std::min(4.0f, w * 0.3f), 2.2f, std::min(3.0f, d * 0.3f)}, Color{0.7f, 0.7f, 0.72f}, yaw);
      else
        m.cylinder(box + Vec3{0, -1.1f, 0}, 1.3f, 2.6f, Color{0.55f, 0.4f, 0.3f}, 10);
      break;
    }
  }
}

// One building of `w` (local X) by `d` (local Z, the front faces local +Z) at `base` on the ground:
// its collision box into `hull`, walls and roof into `m`, windows and doors into `windows`.
void building(SolidBoxes& hull, MeshBuilder& m, MeshBuilder& windows, const std::string& kind, Vec3 base, float w,
              float d, float yaw, int seed) {
  const Style st = styleOf(kind);
  const int floors = st.minFloors + static_cast<int>(rand01(seed, 1) * static_cast<float>(st.maxFloors - st.minFloors + 1) * 0.999f);
  const float h = st.floorHeight * static_cast<float>(floors) + (kind == "shops" ? 0.4f : 0.2f);
  const Color wall = kWalls[static_cast<int>(rand01(seed, 2) * 8) % 8];
  const Color roofC = kRoofs[static_cast<int>(rand01(seed, 3) * 4) % 4];
  Roof r = Roof::Flat;
  if (kind == "houses") r = rand01(seed, 4) < 0.55f ? Roof::Gable : Roof::Hip;
  if (kind == "industrial") r = Roof::Shed;
  if (kind == "shops" && rand01(seed, 4) < 0.3f) r = Roof::Hip;
  m.box(base + Vec3{0, h / 2, 0}, {w, h, d}, engine::shade(wall, 0.9f), wall, yaw);
  // A plinth in a darker tone.
  m.box(base + Vec3{0, 0.3f, 0}, {w + 0.1f, 0.6f, d + 0.1f}, engine::shade(wall, 0.6f), yaw);
  const Color door = rand01(seed, 8) < 0.5f ? Color{0.45f, 0.25f, 0.12f} : Color{0.15f, 0.25f, 0.45f};
  const float hw = w / 2, hd = d / 2;
  auto P = [&](float x, float z) { return base + engine::turnYaw({x, 0, z}, yaw); };
  auto D = [&](float x, float z) { return engine::turnYaw({x, 0, z}, yaw); };
  const bool shop = kind == "shops";
  const bool hall = kind == "industrial";
  const int f = hall ? 1 : floors;
  const float fh = hall ? 4.0f : st.floorHeight;
  facade(windows, P(-hw, hd), P(hw, hd), D(0, 1), f, fh, true, shop, door);
  facade(windows, P(hw, -hd), P(-hw, -hd), D(0, -1), f, fh, false, false, door);
  facade(windows, P(hw, hd), P(hw, -hd), D(1, 0), f, fh, false, false, door);
  facade(windows, P(-hw, -hd), P(-hw, hd), D(-1, 0), f, fh, false, false, door);
  if (hall) {
    // A big roller door on the front.
    const Vec3 c = P(0, hd) + D(0, 1) * 0.05f + Vec3{0, 2.6f, 0};
    m.box(c, {std::min(8.0f, w * 0.5f), 5.2f, 0.1f}, Color{0.6f, 0.62f, 0.66f}, yaw);
  }
  if (shop) {
    // A striped awning over the shop front.
    const Color aw = kAwnings[static_cast<int>(rand01(seed, 9) * 4) % 4];
    const Vec3 a0 = P(-hw, hd) + Vec3{0, 3.3f, 0}, a1 = P(hw, hd) + Vec3{0, 3.3f, 0};
    const Vec3 out = D(0, 1) * 1.6f + Vec3{0, -0.6f, 0};
    const int stripes = std::max(2, static_cast<int>(w / 1.2f));
    const std::size_t first = m.indexCount();
    for (int s = 0; s < stripes; ++s) {
      const float f0 = static_cast<float>(s) / static_cast<float>(stripes), f1 = static_cast<float>(s + 1) / static_cast<float>(stripes);
      const Vec3 p0 = a0 + (a1 - a0) * f0, p1 = a0 + (a1 - a0) * f1;
      m.quad(p0, p1, p1 + out, p0 + out, s % 2 == 0 ? aw : kFrame);
    }
    m.twoSided(first);  // seen from under it too
  }
  roof(m, r, base + Vec3{0, h, 0}, w, d, yaw, roofC, wall, seed);
  addSolid(hull, base + Vec3{0, h / 2, 0}, {w, h, d}, yaw);
}

void fillBlock(engine::Scene& scene, const TownLayout& t, const TownBlock& b) {
  engine::GameObject& root = scene.createObject("Block " + b.kind);
  MeshBuilder m, windows;
  SolidBoxes hull;
  const Style st = styleOf(b.kind);
  const float W = b.rect.x1 - b.rect.x0, Dp = b.rect.z1 - b.rect.z0;
  const int nx = std::max(1, static_cast<int>(W / st.lot)), nz = std::max(1, static_cast<int>(Dp / st.lot));
  const float lx = W / static_cast<float>(nx), lz = Dp / static_cast<float>(nz);
  const float clear = t.roadWidth / 2 + t.pavementWidth + 1.0f;
  int n = 0;
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      const int seed = b.seed * 1000 + n++;
      const bool inner = i > 0 && i < nx - 1 && k > 0 && k < nz - 1;
      if (inner && b.kind == "houses") continue;  // back gardens
      const float cx = b.rect.x0 + lx * (static_cast<float>(i) + 0.5f), cz = b.rect.z0 + lz * (static_cast<float>(k) + 0.5f);
      // Face the nearest edge of the block (a road runs along every edge).
      const float dl = cx - b.rect.x0, dr = b.rect.x1 - cx, dd = cz - b.rect.z0, du = b.rect.z1 - cz;
      const float m0 = std::min({dl, dr, dd, du});
      const float yaw = m0 == du ? 0.0f : m0 == dr ? 90.0f : m0 == dd ? 180.0f : 270.0f;
      float sx = lx - 2 * st.margin, sz = lz - 2 * st.margin;
      sx *= 0.85f + 0.15f * rand01(seed, 10);
      sz *= 0.85f + 0.15f * rand01(seed, 11);
      // Keep clear of the roads' pavements (the ring road's curves cut into corner blocks).
      bool fits = true;
      for (float fx : {-0.5f, 0.5f})
        for (float fz : {-0.5f, 0.5f})
          if (t.distanceToRoads(cx + fx * sx, cz + fz * sz) < clear) fits = false;
      if (!fits || sx < 5 || sz < 5) continue;
      const bool turned = yaw == 90.0f || yaw == 270.0f;
      building(hull, m, windows, b.kind, {cx, 0, cz}, turned ? sz : sx, turned ? sx : sz, yaw, seed);
    }
  decoration(scene, &root, "Block " + b.kind + " buildings", m, true, true);
  // Most of a block's triangles are its windows: flat on the walls, they cast no shadow of their own,
  // and far away, where one would be a few pixels, they fade out and leave the plain wall.
  if (!windows.empty())
    decoration(scene, &root, "Block " + b.kind + " windows", windows, false, true)
        .getComponent<engine::MeshRenderer>()
        ->detailRadius = 1;
  if (!hull.empty()) solidBoxes(scene, &root, "Buildings", std::move(hull));
}
}  // namespace

void buildBlocks(engine::Scene& scene, const TownLayout& layout) {
  for (const TownBlock& b : layout.blocks) {
    if (b.kind == "park")
      buildPark(scene, layout, b);
    else if (b.kind == "depot")
      buildDepot(scene, layout, b);
    else if (b.kind != "quarry")
      fillBlock(scene, layout, b);
  }
}

}  // namespace scenes::town
