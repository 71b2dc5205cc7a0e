// The park (paths, a fountain, a pond, trees, benches and hedges) and the bus depot where levels
// start (yard, sheds with parked buses, an office, a fuel island and a fence with a gate).
#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

constexpr Color kSand{0.82f, 0.74f, 0.58f};
constexpr Color kWater{0.25f, 0.5f, 0.7f};
constexpr Color kHedge{0.17f, 0.4f, 0.17f};
constexpr Color kConcrete{0.7f, 0.7f, 0.68f};

void flatRect(MeshBuilder& m, float x0, float z0, float x1, float z1, float y, Color c) {
  // This corner order makes the rectangle face up, as long as x0 < x1 and z0 < z1.
  m.quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, c);
}
}  // namespace

// Every length is multiplied by size, so p stays at the foot of the trunk. At size 1 the conifer's
// cones cover 1.4 to 5.0 and 3.0 to 6.0, and the round crown starts at 1.3, well below the trunk's
// top at 2.2.
void tree(MeshBuilder& m, Vec3 p, float size, bool conifer) {
  // The trunk's top is inside the crown; each cone has its underside, so the tree is closed.
  m.cylinder(p, 0.22f * size, 2.2f * size, kTrunk, 6, false);
  if (conifer) {
    const Color low{0.14f, 0.38f, 0.2f}, high{0.16f, 0.42f, 0.22f};
    m.cone(p + Vec3{0, 1.4f * size, 0}, 2.0f * size, 3.6f * size, low, 7);
    m.disc(p + Vec3{0, 1.4f * size, 0}, 2.0f * size, engine::shade(low, 0.7f), 7, false);
    m.cone(p + Vec3{0, 3.0f * size, 0}, 1.5f * size, 3.0f * size, high, 7);
    m.disc(p + Vec3{0, 3.0f * size, 0}, 1.5f * size, engine::shade(high, 0.7f), 7, false);
  } else {
    m.ball(p + Vec3{0, 3.2f * size, 0}, 1.9f * size, kLeaves);
    m.ball(p + Vec3{0.9f * size, 2.7f * size, 0.4f * size}, 1.3f * size, engine::shade(kLeaves, 1.15f));
  }
}

void bench(MeshBuilder& m, Vec3 p, float yaw) {
  const Color wood{0.55f, 0.35f, 0.2f};
  m.box(p + Vec3{0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, wood, yaw);
  // The back rest is on the -Z side, behind someone looking along local +Z.
  m.box(p + engine::turnYaw({0, 0.75f, -0.22f}, yaw), {1.8f, 0.4f, 0.06f}, wood, yaw);
  for (float s : {-0.75f, 0.75f}) m.box(p + engine::turnYaw({s, 0.22f, 0}, yaw), {0.08f, 0.45f, 0.45f}, kMetal, yaw);
}

void buildPark(engine::Scene& scene, const TownLayout& t, const TownBlock& b) {
  engine::GameObject& root = scene.createObject("Park");
  // Flat surfaces go into ground and standing things into green, because the two are drawn with
  // different flags at the end. The flat layers are each a little higher than the one they cover,
  // from 0.01 for the lawn to 0.04 for the water, so that they don't flicker.
  MeshBuilder ground, green;
  const TownRect r = b.rect;
  const float cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2;
  // Lawn, a little brighter than the verges.
  flatRect(ground, r.x0, r.z0, r.x1, r.z1, 0.01f, engine::shade(kGrass, 1.12f));
  // Paths: a cross and a loop round the fountain.
  flatRect(ground, cx - 1.6f, r.z0, cx + 1.6f, r.z1, 0.02f, kSand);
  // The two paths cross at the same height, which doesn't show because they have the same colour.
  flatRect(ground, r.x0, cz - 1.6f, r.x1, cz + 1.6f, 0.02f, kSand);
  const float pi = 3.14159265f;
  for (int i = 0; i < 32; ++i) {
    const float a0 = 2 * pi * static_cast<float>(i) / 32, a1 = 2 * pi * static_cast<float>(i + 1) / 32;
    const float ri = 11, ro = 14;
    ground.quad({cx + std::sin(a0) * ri, 0.025f, cz + std::cos(a0) * ri}, {cx + std::sin(a1) * ri, 0.025f, cz + std::cos(a1) * ri},
                {cx + std::sin(a1) * ro, 0.025f, cz + std::cos(a1) * ro}, {cx + std::sin(a0) * ro, 0.025f, cz + std::cos(a0) * ro}, kSand);
  }
  // Fountain.
  green.cylinder({cx, 0, cz}, 5, 0.7f, Color{0.75f, 0.73f, 0.7f}, 20);
  green.disc({cx, 0.6f, cz}, 4.6f, kWater, 20);
  green.cylinder({cx, 0, cz}, 0.6f, 2.4f, Color{0.8f, 0.78f, 0.75f}, 10);
  green.cylinder({cx, 2.4f, cz}, 1.6f, 0.3f, Color{0.8f, 0.78f, 0.75f}, 14);
  green.disc({cx, 2.4f, cz}, 1.6f, Color{0.7f, 0.68f, 0.66f}, 14, false);  // the upper bowl is seen from below
  // The only collider made for the park here: trees, benches and hedges are just drawn. The square
  // is a rough fit for the round basin, 4.5 m to each side against a radius of 5.
  solidBox(scene, &root, "Fountain", {cx, 0.6f, cz}, {9, 1.2f, 9}, false);
  // A pond in one quarter.
  const Vec3 pond{r.x0 + (r.x1 - r.x0) * 0.25f, 0.03f, r.z0 + (r.z1 - r.z0) * 0.75f};
  // The sand disc is 1.5 m wider than the water laid over it, which leaves a shore all round.
  ground.disc(pond, 12, kSand, 24);
  ground.disc(pond + Vec3{0, 0.01f, 0}, 10.5f, kWater, 24);
  // Trees and benches, kept off the paths and the pond.
  int n = 0;
  // Seventy places are tried and the unsuitable ones dropped, not drawn again, so the number of
  // trees depends on the seed and the park's size. Positions use counters 0 to 139, sizes 300 to
  // 369 and kinds 400 to 469; more than 100 tries would make sizes and kinds share values.
  for (int i = 0; i < 70; ++i) {
    const float x = r.x0 + 4 + rand01(b.seed, i * 2) * (r.x1 - r.x0 - 8), z = r.z0 + 4 + rand01(b.seed, i * 2 + 1) * (r.z1 - r.z0 - 8);
    // The distances allow for the crown as well as the trunk. A tree of nearly size 1.5 reaches up
    // to 3.4 m sideways, so 5 m clears the path's half width of 1.6, and 18 m clears the loop's
    // outer edge at 14.
    if (std::fabs(x - cx) < 5 || std::fabs(z - cz) < 5 || std::hypot(x - cx, z - cz) < 18) continue;
    // The same reach leaves crowns about 11.6 m from the middle of the pond: over the sand at
    // most, not over the water.
    if (std::hypot(x - pond.x, z - pond.z) < 15) continue;
    tree(green, {x, 0, z}, 0.9f + rand01(b.seed, 300 + i) * 0.6f, rand01(b.seed, 400 + i) < 0.3f);
    ++n;
  }
  for (int k = 0; k < 4; ++k) {
    // k = 0 and 1 give -20 and -30 m from the centre, k = 2 and 3 give +20 and +30. Each round
    // places one bench beside each path, facing it.
    const float s = k < 2 ? -1.0f : 1.0f;
    bench(green, {cx + 3.2f, 0, cz + s * (20 + 10 * static_cast<float>(k % 2))}, 270);
    bench(green, {cx + s * (20 + 10 * static_cast<float>(k % 2)), 0, cz - 3.2f}, 0);
  }
  // Hedges along the edges, open where the paths leave.
  for (float side : {0.0f, 1.0f}) {
    // The first round does the low z and low x edges, the second the high ones.
    const float z = side > 0 ? r.z1 - 0.6f : r.z0 + 0.6f, x = side > 0 ? r.x1 - 0.6f : r.x0 + 0.6f;
    // Each hedge stops 2.5 m short of the path's middle, a 5 m opening for a path of 3.2 m. With
    // r.x0 = 0 and cx = 50 the box is centred at 23.75 and 47.5 long, so it ends at 47.5.
    green.box({(r.x0 + cx - 2.5f) / 2, 0.45f, z}, {cx - 2.5f - r.x0, 0.9f, 1.0f}, kHedge);
    green.box({(cx + 2.5f + r.x1) / 2, 0.45f, z}, {r.x1 - cx - 2.5f, 0.9f, 1.0f}, kHedge);
    green.box({x, 0.45f, (r.z0 + cz - 2.5f) / 2}, {1.0f, 0.9f, cz - 2.5f - r.z0}, kHedge);
    green.box({x, 0.45f, (cz + 2.5f + r.z1) / 2}, {1.0f, 0.9f, r.z1 - cz - 2.5f}, kHedge);
  }
  decoration(scene, &root, "ParkGround", ground, false);
  // Marked closed, so back faces are skipped: whatever is added to green must be a closed shape or
  // be seen from its front only.
  decoration(scene, &root, "ParkGreen", green, true, true);
  (void)t;
  (void)n;
}

// p is on the ground under the middle of the bus and local +Z is its front. The glass is centred 1
// cm outside the body, whose half width is 1.25 and half length 5.5, so it lies on the surface.
void parkedBus(MeshBuilder& m, Vec3 p, float yaw, Color body) {
  m.box(p + Vec3{0, 1.75f, 0}, {2.5f, 2.7f, 11}, engine::shade(body, 1.05f), body, yaw);
  for (float s : {-1.0f, 1.0f}) m.box(p + engine::turnYaw({s * 1.26f, 2.2f, 0.3f}, yaw), {0.02f, 0.9f, 9.4f}, kGlass, yaw);
  m.box(p + engine::turnYaw({0, 2.0f, 5.51f}, yaw), {2.2f, 1.3f, 0.02f}, kGlass, yaw);
  for (float z : {-3.8f, 3.6f})
    for (float s : {-1.0f, 1.0f}) m.box(p + engine::turnYaw({s * 1.1f, 0.5f, z}, yaw), {0.35f, 1.0f, 1.0f}, Color{0.08f, 0.08f, 0.08f}, yaw);
}

// Three places in a row along the yard's south fence, noses to it, between the fuel island and the
// map board by the gate: clear of the sheds, the office and the buses' way out. A cargo car is
// 1.8 m wide and 4.2 m long; the places are 3.3 m apart.
void buildCargoSlots(engine::Scene& scene, const TownLayout& t, TownBuild& out) {
  const auto depot = std::find_if(t.blocks.begin(), t.blocks.end(), [](const TownBlock& b) { return b.kind == "depot"; });
  if (depot == t.blocks.end()) return;
  engine::GameObject& slots = scene.createObject("CargoSlots");
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& slot = scene.createObject("CargoSlot" + std::to_string(i), &slots);
    slot.transform().setPose({depot->rect.x1 - 25 + static_cast<float>(i) * 3.3f, 0.05f, depot->rect.z0 + 6},
                             engine::Quat::angleAxis(180, Vec3::up()));
    out.cargoSlots.push_back(&slot.transform());
  }
}

void buildDepot(engine::Scene& scene, const TownLayout& t, const TownBlock& b) {
  engine::GameObject& root = scene.createObject("Depot");
  MeshBuilder yard, build;
  // Collects the solid parts while build collects the drawn ones. Nothing links the two, so moving
  // a drawn wall, bus or pump means moving its addSolid as well.
  SolidBoxes hull;
  const TownRect r = b.rect;
  // Concrete yard with painted parking lines.
  for (float x = r.x0; x < r.x1 - 0.01f; x += 8)
    for (float z = r.z0; z < r.z1 - 0.01f; z += 8) {
      const float x1 = std::min(x + 8, r.x1), z1 = std::min(z + 8, r.z1);
      auto c = [](float px, float pz) { return engine::shade(kConcrete, 1 + 0.06f * engine::groundNoise(px, pz)); };
      yard.quad({x, 0.015f, z}, {x, 0.015f, z1}, {x1, 0.015f, z1}, {x1, 0.015f, z}, c(x, z), c(x, z1), c(x1, z1), c(x1, z));
    }
  // A driveway from the yard to Centre Avenue's kerb.
  flatRect(yard, r.x1, -146, r.x1 + t.pavementWidth, -124, t.kerbHeight + 0.01f, kConcrete);
  // The bus shed along the west side: a roof on posts over four bays with parked buses.
  const float sx0 = r.x0 + 2, sx1 = r.x0 + 32, sz0 = r.z0 + 3, sz1 = r.z1 - 3, roofY = 5.5f;
  // The roof reaches 0.5 m past the shed on every side. It has no solid box; only the back wall,
  // posts and buses below it do.
  build.box({(sx0 + sx1) / 2, roofY + 0.2f, (sz0 + sz1) / 2}, {sx1 - sx0 + 1, 0.4f, sz1 - sz0 + 1}, Color{0.5f, 0.52f, 0.55f},
            Color{0.2f, 0.35f, 0.6f});
  build.box({sx0, roofY / 2, (sz0 + sz1) / 2}, {0.4f, roofY, sz1 - sz0}, Color{0.75f, 0.75f, 0.72f});
  addSolid(hull, {sx0, roofY / 2, (sz0 + sz1) / 2}, {0.4f, roofY, sz1 - sz0});
  const Color buses[] = {{0.95f, 0.75f, 0.1f}, {0.8f, 0.1f, 0.1f}, {0.92f, 0.93f, 0.95f}, {1.0f, 0.8f, 0.0f}};
  // Five posts bound four bays, so the last round places a post only. The i < 4 test also keeps
  // the index inside buses.
  for (int i = 0; i <= 4; ++i) {
    const float z = sz0 + (sz1 - sz0) * static_cast<float>(i) / 4;
    build.box({sx1, roofY / 2, z}, {0.4f, roofY, 0.4f}, Color{0.3f, 0.3f, 0.32f});
    addSolid(hull, {sx1, roofY / 2, z}, {0.4f, roofY, 0.4f});
    if (i < 4) {
      // An eighth of the shed's length is half a bay: bays of 12 m put the bus 6 m past its post.
      const float bz = z + (sz1 - sz0) / 8;
      parkedBus(build, {sx0 + 14, 0, bz}, 90, buses[i]);
      // Yaw 90 lays the bus along x, so this unturned box has its 11 m on x. It reaches from the
      // ground to 3.5 m, closing the gap under the body too.
      addSolid(hull, {sx0 + 14, 1.75f, bz}, {11, 3.5f, 2.5f});
      yard.box({sx0 + 20, 0.02f, bz + 5}, {24, 0.01f, 0.2f}, kWhitePaint);
    }
  }
  // The office in the north-east corner and a fuel island.
  const Vec3 office{r.x1 - 16, 0, r.z1 - 7};
  build.box(office + Vec3{0, 3.5f, 0}, {20, 7, 9}, Color{0.9f, 0.9f, 0.88f}, Color{0.2f, 0.4f, 0.7f});
  // The office wall is at -4.5, so these panes stand 5 mm in front of it and don't flicker. The
  // door below uses the same offset.
  for (int k = 0; k < 5; ++k) build.box(office + Vec3{-8 + 4.0f * static_cast<float>(k), 4.8f, -4.53f}, {2.4f, 1.2f, 0.05f}, kGlass);
  build.box(office + Vec3{0, 1.2f, -4.53f}, {1.6f, 2.4f, 0.05f}, Color{0.2f, 0.2f, 0.25f});
  build.box(office + Vec3{0, 7.6f, -3.6f}, {10, 1.2f, 0.3f}, Color{0.95f, 0.75f, 0.1f});
  addSolid(hull, office + Vec3{0, 3.5f, 0}, {20, 7, 9});
  const Vec3 fuel{r.x0 + 48, 0, r.z0 + 10};
  build.box(fuel + Vec3{0, 0.15f, 0}, {10, 0.3f, 2.5f}, kConcrete);
  build.box(fuel + Vec3{0, 4.8f, 0}, {12, 0.5f, 6}, Color{0.9f, 0.9f, 0.9f}, Color{0.85f, 0.15f, 0.1f});
  for (float s : {-3.0f, 3.0f}) {
    build.box(fuel + Vec3{s, 1.0f, 0}, {0.9f, 1.7f, 0.6f}, Color{0.85f, 0.15f, 0.1f});
    build.box(fuel + Vec3{s, 3.0f, 0}, {0.3f, 3.6f, 0.3f}, kMetal);
  }
  // One box covers the island and its pumps up to 2 m. The canopy, whose underside is at 4.55 m,
  // is left out, so nothing solid hangs over the lanes beside it.
  addSolid(hull, fuel + Vec3{0, 1.0f, 0}, {10, 2, 2.5f});
  // A fence round the yard, open at the gate onto Centre Avenue.
  auto fence = [&](Vec3 a, Vec3 c) {
    const Vec3 d = c - a;
    const float len = d.length();
    // A 24 m side gets 9 gaps of 2.67 m and 10 posts, since the loop includes both ends. Sides
    // that meet at a corner each place a post there.
    const int posts = std::max(1, static_cast<int>(len / 2.5f));
    for (int i = 0; i <= posts; ++i) build.box(a + d * (static_cast<float>(i) / static_cast<float>(posts)) + Vec3{0, 0.8f, 0}, {0.12f, 1.6f, 0.12f}, kMetal);
    const Vec3 mid = (a + c) * 0.5f;
    // Turns local +Z along the fence, so one rail of length len, centred between the ends, spans
    // it.
    const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
    for (float y : {0.5f, 1.45f}) build.box(mid + Vec3{0, y, 0}, {0.06f, 0.08f, len}, Color{0.2f, 0.45f, 0.25f}, yaw);
  };
  fence({r.x0, 0, r.z0}, {r.x1, 0, r.z0});
  fence({r.x0, 0, r.z1}, {r.x1, 0, r.z1});
  fence({r.x0, 0, r.z0}, {r.x0, 0, r.z1});
  // The gate is the gap from -147 to -123, 1 m wider on each side than the driveway from -146 to
  // -124. These are world positions, not taken from the block, so its rectangle has to reach past
  // both, and all four numbers must move together.
  fence({r.x1, 0, r.z0}, {r.x1, 0, -147});
  fence({r.x1, 0, -123}, {r.x1, 0, r.z1});
  decoration(scene, &root, "DepotYard", yard, false);
  decoration(scene, &root, "DepotBuildings", build);
  // Gives the gathered boxes away, so every addSolid has to come before this.
  solidBoxes(scene, &root, "DepotSolids", std::move(hull));
}

}  // namespace scenes::town
