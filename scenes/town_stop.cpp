// The bus stop template the mission controller clones at every stop of a level. Its frame: the
// origin on the road at the bay's centre, +Z the way the bus drives in, +X towards the kerb (the
// pavement starts 2.3 m to the right). Children: "Zone" (the trigger the wheels must all be in),
// "PickPointSign" and "DropPointSign" (shown by the stop's role), "SpawnPos0".. (waiting places),
// plus the painted bay and the shelter.
#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vec3;

constexpr float kBayLength = 16;   // painted bay, metres
constexpr float kBayWidth = 3.6f;
constexpr float kKerbX = 2.3f;      // local x of the kerb
constexpr float kPaint = 0.09f;    // above every road's asphalt and markings
constexpr int kSpawnSlots = 6;     // waiting places on the pavement

void bay(MeshBuilder& m) {
  const float hx = kBayWidth / 2, hz = kBayLength / 2, w = 0.2f;
  m.box({-hx, kPaint, 0}, {w, 0.01f, kBayLength}, kYellowPaint);
  m.box({hx, kPaint, 0}, {w, 0.01f, kBayLength}, kYellowPaint);
  m.box({0, kPaint, -hz}, {kBayWidth, 0.01f, w}, kYellowPaint);
  m.box({0, kPaint, hz}, {kBayWidth, 0.01f, w}, kYellowPaint);
  // A zigzag inside each end and "BUS" blocks in the middle.
  for (float end : {-1.0f, 1.0f})
    for (int i = 0; i < 4; ++i) {
      const float z0 = end * (hz - 0.4f - 0.8f * static_cast<float>(i)), z1 = end * (hz - 0.8f - 0.8f * static_cast<float>(i));
      const float x0 = i % 2 == 0 ? -hx + 0.3f : hx - 0.3f, x1 = -x0;
      const Vec3 a{x0, kPaint, z0}, b{x1, kPaint, z1};
      const Vec3 d = b - a;
      m.box((a + b) * 0.5f, {0.14f, 0.01f, d.length()}, kYellowPaint, std::atan2(d.x, d.z) * 57.2957795f);
    }
  m.box({0, kPaint, 0}, {2.6f, 0.01f, 0.25f}, kYellowPaint);
  m.box({0, kPaint, -1.4f}, {2.6f, 0.01f, 0.25f}, kYellowPaint);
  m.box({0, kPaint, 1.4f}, {2.6f, 0.01f, 0.25f}, kYellowPaint);
}

void shelter(MeshBuilder& m) {
  const float x0 = kKerbX + 1.6f, x1 = kKerbX + 3.3f, len = 5.5f, h = 2.6f, y = 0.12f;
  const Color frame{0.2f, 0.35f, 0.6f}, glass{0.62f, 0.78f, 0.85f};
  for (float z : {-len / 2, len / 2})
    for (float x : {x0, x1}) m.box({x, y + h / 2, z}, {0.1f, h, 0.1f}, frame);
  m.box({x1, y + h / 2 + 0.1f, 0}, {0.04f, h - 0.4f, len - 0.2f}, glass);
  m.box({(x0 + x1) / 2, y + h / 2 + 0.1f, -len / 2}, {x1 - x0, h - 0.4f, 0.04f}, glass);
  m.box({(x0 + x1) / 2, y + h + 0.08f, 0}, {x1 - x0 + 0.6f, 0.16f, len + 0.4f}, Color{0.85f, 0.86f, 0.88f}, frame);
  // A bench and an advert panel.
  m.box({x1 - 0.4f, y + 0.45f, 0}, {0.5f, 0.08f, 3.2f}, Color{0.55f, 0.35f, 0.2f});
  m.box({(x0 + x1) / 2, y + 1.3f, len / 2}, {x1 - x0 - 0.2f, 1.8f, 0.12f}, Color{0.95f, 0.55f, 0.15f}, Color{0.98f, 0.8f, 0.3f});
}

// A round blue bus-stop board on a post with a bus drawn on it, and a blue arrow over the bay.
void pickSign(MeshBuilder& m) {
  const Vec3 post{kKerbX + 0.5f, 0.12f, kBayLength / 2 - 1};
  m.cylinder(post, 0.06f, 2.8f, kMetal, 6);
  m.cylinder(post + Vec3{0, 2.8f, -0.04f}, 0.45f, 0.04f, Color{0.1f, 0.35f, 0.8f}, 16);
  const Color w = kWhitePaint;
  m.box(post + Vec3{0, 2.95f, -0.06f}, {0.05f, 0.22f, 0.5f}, w);
  m.box(post + Vec3{0, 2.98f, -0.07f}, {0.05f, 0.1f, 0.44f}, Color{0.1f, 0.35f, 0.8f});
  // The arrow hangs over the bay so the stop reads from afar.
  const Color blue{0.15f, 0.55f, 1.0f};
  m.box({0, 7.2f, 0}, {0.7f, 1.4f, 0.7f}, blue);
  m.pyramid({0, 6.5f, 0}, 1.8f, 1.8f, -1.4f, blue);
}

// A chequered finish gate over the bay's far end and a green arrow.
void dropSign(MeshBuilder& m) {
  const float z = kBayLength / 2 - 0.5f, top = 5.8f;  // the banner clears a double-decker (4.3 m)
  for (float x : {-2.6f, kKerbX + 0.4f}) m.box({x, top / 2, z}, {0.25f, top, 0.25f}, Color{0.9f, 0.9f, 0.9f});
  const float x0 = -2.6f, x1 = kKerbX + 0.4f;
  const int cells = 12;
  for (int i = 0; i < cells; ++i)
    for (int r = 0; r < 2; ++r) {
      const float cx = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / cells;
      m.box({cx, top - 0.25f - 0.5f * static_cast<float>(r), z}, {(x1 - x0) / cells, 0.5f, 0.08f},
            (i + r) % 2 == 0 ? Color{0.1f, 0.1f, 0.1f} : kWhitePaint);
    }
  const Color green{0.15f, 0.85f, 0.3f};
  m.box({0, 8.3f, 0}, {0.7f, 1.4f, 0.7f}, green);
  m.pyramid({0, 7.6f, 0}, 1.8f, 1.8f, -1.4f, green);
}
}  // namespace

GameObject& buildStopTemplate(engine::Scene& scene) {
  GameObject& stop = scene.createObject("BusStop");
  GameObject& zone = scene.createObject("Zone", &stop);
  auto& box = zone.addComponent<engine::BoxCollider>();
  // Holds a bus up to 13 m long and 2.6 m wide with every wheel inside and room to spare.
  box.size = {4.4f, 4, 18};
  box.center = {0, 2, 0};
  box.isTrigger = true;
  MeshBuilder paint, hut, pick, drop;
  bay(paint);
  shelter(hut);
  pickSign(pick);
  dropSign(drop);
  decoration(scene, &stop, "Bay", paint, false);
  decoration(scene, &stop, "Shelter", hut);
  decoration(scene, &stop, "PickPointSign", pick);
  decoration(scene, &stop, "DropPointSign", drop);
  for (int i = 0; i < kSpawnSlots; ++i)
    scene.createObject("SpawnPos" + std::to_string(i), &stop)
        .transform()
        .setLocalPosition({kKerbX + 1.0f + 0.9f * static_cast<float>(i % 2), 0.12f, -4.5f + 1.6f * static_cast<float>(i)});
  stop.setActive(false);
  return stop;
}

}  // namespace scenes::town
