#include "scenes/bus_model.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

constexpr float kClearance = 0.35f;        // ground to the underside of the body, metres
constexpr float kSkin = 0.03f;             // how far glass and trim stand out of the body
const Color kGlass{0.16f, 0.22f, 0.3f};    // tinted window glass
const Color kScreen{0.24f, 0.33f, 0.42f};  // windscreen, lighter than the side glass
const Color kDash{0.12f, 0.13f, 0.15f};     // the dashboard's moulding
const Color kWheelRim{0.05f, 0.05f, 0.06f};  // the steering wheel
constexpr float kCabinDepth = 2.4f;         // the hollow driver's cabin behind the windscreen, metres
const Color kPlate{0.95f, 0.95f, 0.9f};    // number plates
const Color kTrim{0.08f, 0.08f, 0.09f};    // bumpers, rubber, frames
const Color kTyre{0.06f, 0.06f, 0.06f};
const Color kHub{0.7f, 0.7f, 0.72f};
const Color kLamp{1.0f, 0.97f, 0.8f};
const Color kBeam{1.0f, 0.95f, 0.62f};  // the headlights' pool of light on the road
const Color kAmber{1.0f, 0.6f, 0.05f};
const Color kRed{0.85f, 0.05f, 0.05f};

// A box of `size` centred at `center` appended to `m`.
void addBox(Mesh& m, Vec3 size, Vec3 center, Color c = Color::white()) {
  m.append(*Mesh::box(size, c), center);
}

// A child object drawing `mesh` in `color`.
GameObject& addPart(engine::Scene& scene, GameObject& parent, const std::string& name,
                    std::shared_ptr<Mesh> mesh, Color color = Color::white(), bool shadows = true) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = o.addComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  r.castShadows = shadows;
  return o;
}

// The painted shape of the body: where the passenger box starts and ends and its height.
struct Shell {
  float front = 0;   // local Z of the front face
  float back = 0;    // local Z of the rear face
  float top = 0;     // roof height
  float halfW = 0;   // half width
};

// A row of window panes on both sides between heights y0 and y1, from z0 (rear) to z1 (front).
void addSideWindows(Mesh& glass, const Shell& s, float y0, float y1, float z0, float z1, float pane,
                    float pillar) {
  const float span = z1 - z0;
  const int count = std::max(1, static_cast<int>(span / (pane + pillar)));
  const float step = span / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float zc = z0 + step * (static_cast<float>(i) + 0.5f);
    for (float side : {-1.0f, 1.0f})
      addBox(glass, {kSkin * 2, y1 - y0, step - pillar}, {side * s.halfW, (y0 + y1) / 2, zc}, kGlass);
  }
}

void addWheels(engine::Scene& scene, GameObject& root, const VehicleLook& look) {
  int n = 0;
  const float x = busWheelX(look);
  for (float z : busAxlePositions(look)) {
    for (float side : {-1.0f, 1.0f}) {
      auto tyre = std::make_shared<Mesh>();
      tyre->append(*Mesh::cylinder(kBusWheelRadius, 0.34f, 18, true, kTyre));
      tyre->append(*Mesh::cylinder(kBusWheelRadius * 0.55f, 0.36f, 12, true, kHub));
      tyre->append(*Mesh::box({0.37f, kBusWheelRadius * 0.9f, 0.08f}, kHub));  // a spoke shows the turning
      GameObject& w = addPart(scene, root, "Wheel" + std::to_string(n++), tyre);
      w.getComponent<engine::MeshRenderer>()->closed = true;  // cylinders and a box
      w.transform().setLocalPosition({side * x, kBusWheelRadius, z});
    }
  }
}

// Lamps the game switches: indicators (inactive until blinking) and headlights.
void addLamps(engine::Scene& scene, GameObject& root, const Shell& s, float lampY) {
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    auto blink = std::make_shared<Mesh>();
    addBox(*blink, {0.22f, 0.14f, 0.06f}, {sx * (s.halfW - 0.12f), lampY + 0.25f, s.front + 0.02f}, kAmber);
    addBox(*blink, {0.22f, 0.14f, 0.06f}, {sx * (s.halfW - 0.12f), lampY + 0.25f, s.back - 0.02f}, kAmber);
    addBox(*blink, {0.06f, 0.1f, 0.25f}, {sx * (s.halfW + 0.02f), lampY + 0.1f, s.front - 0.6f}, kAmber);
    GameObject& ind = addPart(scene, root, side == 0 ? "LeftLight" : "RightLight", blink, Color::white(), false);
    ind.setActive(false);
    auto head = std::make_shared<Mesh>();
    addBox(*head, {0.36f, 0.2f, 0.06f}, {0, 0, 0}, kLamp);
    GameObject& hl = addPart(scene, root, side == 0 ? "HeadLight1" : "HeadLight2", head, Color::white(), false);
    hl.transform().setLocalPosition({sx * (s.halfW - 0.4f), lampY, s.front + 0.02f});
    // The pool of light the lamp throws on the road ahead, a bright patch just above the tarmac.
    auto pool = std::make_shared<Mesh>();
    addBox(*pool, {1.9f, 0.02f, 6.5f}, {0, 0, 0}, kBeam);
    // Half see-through, so the road's markings show in the light.
    addPart(scene, hl, "HeadLightBeam", pool, Color{1, 1, 1, 0.55f}, false)
        .transform()
        .setLocalPosition({-sx * 0.35f, 0.12f - lampY, 3.6f});
    hl.setActive(false);  // off until the headlight button
  }
  auto brake = std::make_shared<Mesh>();
  for (float sx : {-1.0f, 1.0f}) addBox(*brake, {0.3f, 0.22f, 0.06f}, {sx * (s.halfW - 0.35f), lampY, s.back - 0.02f}, kRed);
  addPart(scene, root, "BrakeLights", brake, Color::white(), false);
}

// The painted shell, hollow in the driver's cabin behind the windscreen (`front`'s front): a solid
// box behind the cabin, and around it a floor block up to the windscreen, a roof and two side walls.
void hollowBody(Mesh& body, const Shell& front, float top, float screenBottom, float screenTop) {
  const float W = front.halfW * 2, d = kCabinDepth, behind = front.front - d;
  addBox(body, {W, top - kClearance, behind - front.back}, {0, (top + kClearance) / 2, (behind + front.back) / 2});
  const float zc = front.front - d / 2;
  addBox(body, {W, screenBottom - kClearance, d}, {0, (screenBottom + kClearance) / 2, zc});
  addBox(body, {W, top - screenTop, d}, {0, (top + screenTop) / 2, zc});
  for (float sx : {-1.0f, 1.0f})
    addBox(body, {0.08f, screenTop - screenBottom, d}, {sx * (front.halfW - 0.04f), (screenBottom + screenTop) / 2, zc});
}

// The driver's cabin: a dashboard under the windscreen with its instruments, and the steering
// wheel in front of the driver's seat, tilted towards the driver.
void addCabin(engine::Scene& scene, GameObject& root, const Shell& front, float screenBottom, float eye) {
  const float dashTop = std::max(screenBottom + 0.12f, eye - 0.6f);
  const float W = front.halfW * 2 - 0.16f;
  auto dash = std::make_shared<Mesh>();
  addBox(*dash, {W, dashTop - screenBottom + 0.3f, 0.5f}, {0, (dashTop + screenBottom - 0.3f) / 2, front.front - 0.3f}, kDash);
  const float driverX = -front.halfW + 0.65f;
  addBox(*dash, {0.7f, 0.22f, 0.04f}, {driverX, dashTop + 0.08f, front.front - 0.45f}, Color{0.05f, 0.06f, 0.08f});  // instruments
  for (float dx : {-0.17f, 0.17f})  // two dials
    addBox(*dash, {0.22f, 0.16f, 0.02f}, {driverX + dx, dashTop + 0.08f, front.front - 0.48f}, Color{0.85f, 0.9f, 1.0f});
  addPart(scene, root, "Dashboard", dash, Color::white(), false);
  // The wheel: a ring of short pieces with two spokes, on a column reaching into the dashboard.
  auto wheel = std::make_shared<Mesh>();
  constexpr int kPieces = 18;
  constexpr float kRadius = 0.24f;
  for (int i = 0; i < kPieces; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kPieces;
    addBox(*wheel, {0.07f, 0.07f, 0.07f}, {kRadius * std::cos(a), kRadius * std::sin(a), 0}, kWheelRim);
  }
  addBox(*wheel, {kRadius * 2, 0.05f, 0.04f}, {0, 0, 0}, kWheelRim);
  addBox(*wheel, {0.1f, 0.1f, 0.06f}, {0, 0, 0}, kDash);
  addBox(*wheel, {0.07f, 0.07f, 0.5f}, {0, 0, 0.27f}, kWheelRim);
  GameObject& w = addPart(scene, root, "CabinWheel", wheel, Color::white(), false);
  w.transform().setLocalPosition({driverX, eye - 0.55f, front.front - kBusEyeBehindFront + 0.5f});
  w.transform().setLocalRotation(engine::Quat::angleAxis(35, {1, 0, 0}));
}

void addDriver(engine::Scene& scene, GameObject& root, const Shell& s, float seatY, float z) {
  auto body = std::make_shared<Mesh>();
  addBox(*body, {0.45f, 0.6f, 0.3f}, {0, 0.3f, 0}, Color{0.15f, 0.25f, 0.5f});   // shirt
  body->append(*Mesh::sphere(0.14f, 10, Color{0.9f, 0.72f, 0.58f}), {0, 0.78f, 0});  // head
  addBox(*body, {0.3f, 0.08f, 0.3f}, {0, 0.94f, 0}, kTrim);                        // cap
  GameObject& d = addPart(scene, root, "DriverModel", body);
  d.transform().setLocalPosition({-s.halfW + 0.65f, seatY, z});
}

// Front and rear: windscreen, rear window, bumpers, destination sign.
void addEnds(Mesh& screen, Mesh& glass, Mesh& trim, const Shell& s, float screenBottom, float screenTop) {
  addBox(screen, {s.halfW * 2 - 0.2f, screenTop - screenBottom, kSkin * 2}, {0, (screenBottom + screenTop) / 2, s.front}, kScreen);
  addBox(trim, {0.08f, screenTop - screenBottom, kSkin * 3}, {0, (screenBottom + screenTop) / 2, s.front}, kTrim);  // centre pillar
  addBox(trim, {0.52f, 0.13f, 0.05f}, {0, kClearance + 0.5f, s.front + 0.08f}, kPlate);
  addBox(trim, {0.52f, 0.13f, 0.05f}, {0, kClearance + 0.5f, s.back - 0.08f}, kPlate);
  // Mirrors on arms at the front corners.
  for (float sx : {-1.0f, 1.0f}) {
    addBox(trim, {0.06f, 0.06f, 0.45f}, {sx * (s.halfW + 0.03f), screenTop - 0.1f, s.front + 0.2f}, kTrim);
    addBox(trim, {0.1f, 0.38f, 0.2f}, {sx * (s.halfW + 0.03f), screenTop - 0.35f, s.front + 0.42f}, kTrim);
  }
  addBox(glass, {s.halfW * 2 - 0.6f, 0.8f, kSkin * 2}, {0, s.top - 0.9f, s.back}, kGlass);
  addBox(trim, {s.halfW * 2 + 0.04f, 0.3f, 0.12f}, {0, kClearance + 0.15f, s.front + 0.04f}, kTrim);
  addBox(trim, {s.halfW * 2 + 0.04f, 0.3f, 0.12f}, {0, kClearance + 0.15f, s.back - 0.04f}, kTrim);
  addBox(trim, {s.halfW * 2 - 0.5f, 0.28f, kSkin * 2}, {0, screenTop + 0.2f, s.front + 0.01f}, Color{0.2f, 0.12f, 0.02f});
}

// A door on the right side: glass leaves in a dark frame, centred at z.
void addDoor(Mesh& glass, Mesh& trim, const Shell& s, float z, float width, float top) {
  addBox(trim, {kSkin * 2.5f, top - kClearance, width + 0.1f}, {s.halfW, (top + kClearance) / 2, z}, kTrim);
  for (float dz : {-width / 4, width / 4})
    addBox(glass, {kSkin * 3.5f, top - kClearance - 0.3f, width / 2 - 0.08f}, {s.halfW, (top + kClearance) / 2 + 0.1f, z + dz},
           Color{0.25f, 0.32f, 0.4f});
}

}  // namespace

float busEyeHeight(const VehicleLook& look) { return look.style == "coach" ? 2.5f : 2.0f; }

float busCabinFront(const VehicleLook& look) {
  constexpr float kSchoolHood = 1.6f;
  return look.length / 2 - (look.style == "school" ? kSchoolHood : 0.0f);
}

float busWheelX(const VehicleLook& look) { return look.width / 2 - 0.1f; }

std::vector<float> busAxlePositions(const VehicleLook& look) {
  const float half = look.length / 2;
  const float front = half - (look.style == "school" ? 1.7f : 2.5f);
  if (look.axles <= 2) return {front, -half + 2.8f};
  return {front, -half + 3.3f, -half + 1.9f};
}

GameObject& buildBusModel(engine::Scene& scene, GameObject* parent, const VehicleLook& look) {
  GameObject& root = scene.createObject("BusModel", parent);
  Shell s;
  s.front = look.length / 2;
  s.back = -look.length / 2;
  s.top = look.height;
  s.halfW = look.width / 2;

  auto body = std::make_shared<Mesh>();
  auto stripe = std::make_shared<Mesh>();
  auto glass = std::make_shared<Mesh>();
  auto trim = std::make_shared<Mesh>();
  auto screen = std::make_shared<Mesh>();
  struct {
    float bottom = 1, top = 2;
  } cab;  // the windscreen's lower and upper edge
  const float W = look.width;
  float lampY = 0.85f;
  float driverZ = s.front - 1.0f;

  if (look.style == "school") {
    // A bonneted school bus: engine hood in front of a boxy cabin, black rub rails, small windows.
    const float hood = s.front - busCabinFront(look);
    Shell cabin = s;
    cabin.front = busCabinFront(look);
    hollowBody(*body, cabin, s.top - 0.2f, 1.65f, 2.55f);
    addBox(*body, {W * 0.82f, 1.0f, hood}, {0, kClearance + 0.7f, s.front - hood / 2});
    addBox(*body, {W - 0.1f, 0.2f, cabin.front - s.back - 0.1f}, {0, s.top - 0.1f, (cabin.front + s.back) / 2}, Color{0.95f, 0.95f, 0.9f});
    for (float y : {1.0f, 1.45f}) addBox(*stripe, {W + 0.04f, 0.08f, cabin.front - s.back}, {0, y, (cabin.front + s.back) / 2});
    addSideWindows(*glass, cabin, 1.7f, 2.5f, s.back + 0.6f, cabin.front - 1.4f, 0.75f, 0.18f);
    addEnds(*screen, *glass, *trim, cabin, 1.65f, 2.55f);
    cab = {1.65f, 2.55f};
    addBox(*trim, {W * 0.6f, 0.5f, 0.06f}, {0, kClearance + 0.75f, s.front + 0.01f}, Color{0.7f, 0.7f, 0.7f});  // grille
    addBox(*trim, {W + 0.04f, 0.3f, 0.12f}, {0, kClearance + 0.15f, s.front + 0.05f}, kTrim);
    addBox(*stripe, {1.6f, 0.3f, 0.05f}, {0, s.top - 0.35f, cabin.front + 0.02f});  // "SCHOOL BUS" board
    addBox(*body, {0.05f, 0.45f, 0.45f}, {-s.halfW - 0.06f, 1.6f, cabin.front - 0.4f}, kRed);  // stop arm
    addDoor(*glass, *trim, cabin, cabin.front - 0.6f, 0.9f, 2.5f);
    lampY = kClearance + 0.75f;
    driverZ = cabin.front - kBusEyeBehindFront;
  } else {
    const float screenBottom = look.style == "double" ? 1.1f : look.style == "coach" ? 1.3f : 0.95f;
    const float screenTop = look.style == "double" ? 2.1f : look.style == "coach" ? 3.05f : 2.6f;
    hollowBody(*body, s, s.top, screenBottom, screenTop);
    if (look.style == "double") {
      // Two decks of windows with a band between them and a rounded-looking roof.
      addBox(*stripe, {W + 0.04f, 0.35f, look.length}, {0, 2.35f, 0});
      addBox(*stripe, {W + 0.04f, 0.12f, look.length}, {0, 0.8f, 0});
      addSideWindows(*glass, s, 1.2f, 2.1f, s.back + 0.5f, s.front - 2.6f, 1.3f, 0.15f);
      addSideWindows(*glass, s, 2.7f, 3.75f, s.back + 0.4f, s.front - 0.4f, 1.3f, 0.15f);
      addBox(*glass, {W - 0.2f, 0.9f, kSkin * 2}, {0, 3.2f, s.front}, kGlass);  // upper front window
      addEnds(*screen, *glass, *trim, s, 1.1f, 2.1f);
    cab = {1.1f, 2.1f};
      addDoor(*glass, *trim, s, s.front - 0.9f, 1.1f, 2.15f);
      addBox(*body, {W - 0.3f, 0.12f, look.length - 0.4f}, {0, s.top + 0.06f, 0});
    } else if (look.style == "coach") {
      // A high-floor coach: tinted glass band, luggage bays, sweeping stripes, a raked roof cap.
      addBox(*stripe, {W + 0.04f, 0.14f, look.length}, {0, 1.42f, 0});
      addBox(*stripe, {W + 0.04f, 0.06f, look.length * 0.7f}, {0, 1.6f, -look.length * 0.15f});
      addBox(*glass, {kSkin * 2 + W, 1.35f, look.length - 2.6f}, {0, 2.45f, -0.7f}, kGlass);
      for (int i = 0; i < 4; ++i)
        addBox(*trim, {W + 0.04f, 0.7f, 1.4f}, {0, 0.85f, s.back + 2.6f + static_cast<float>(i) * 1.9f}, Color{0.6f, 0.62f, 0.65f});
      addEnds(*screen, *glass, *trim, s, 1.3f, 3.05f);
    cab = {1.3f, 3.05f};
      addDoor(*glass, *trim, s, s.front - 1.0f, 0.9f, 2.9f);
      addBox(*body, {W - 0.4f, 0.15f, look.length - 1.0f}, {0, s.top + 0.07f, -0.3f});
    } else {
      // City bus: big panes, low floor, two doors, roof air-conditioning box.
      addBox(*stripe, {W + 0.04f, 0.25f, look.length}, {0, 1.0f, 0});
      addSideWindows(*glass, s, 1.3f, 2.55f, s.back + 0.6f, s.front - 0.3f, 1.5f, 0.14f);
      addEnds(*screen, *glass, *trim, s, 0.95f, 2.6f);
    cab = {0.95f, 2.6f};
      addDoor(*glass, *trim, s, s.front - 0.75f, 1.2f, 2.6f);
      addDoor(*glass, *trim, s, -0.4f, 1.2f, 2.6f);
      addBox(*body, {W * 0.6f, 0.3f, 2.5f}, {0, s.top + 0.15f, -1.0f}, Color{0.85f, 0.85f, 0.85f});
      for (int i = 0; i < 4; ++i)  // engine grille slats at the back
        addBox(*trim, {W * 0.5f, 0.05f, kSkin * 2}, {0, 0.75f + 0.12f * static_cast<float>(i), s.back - 0.01f}, kTrim);
    }
  }
  // Wheel arches: dark boxes behind the wheels so the body does not look solid to the ground.
  for (float z : busAxlePositions(look))
    addBox(*trim, {W + 0.02f, 0.75f, 1.25f}, {0, kClearance + 0.3f, z}, kTrim);

  addPart(scene, root, "Body", body, look.body);
  addPart(scene, root, "Stripe", stripe, look.stripe);
  addPart(scene, root, "Windows", glass);
  addPart(scene, root, "Windscreen", screen, Color{1, 1, 1, 0.3f}, false);
  Shell front = s;
  front.front = busCabinFront(look);
  addCabin(scene, root, front, cab.bottom, busEyeHeight(look));
  addPart(scene, root, "Trim", trim);
  addWheels(scene, root, look);
  addLamps(scene, root, s, lampY);
  addDriver(scene, root, s, look.style == "coach" ? 1.2f : 0.75f, driverZ);
  return root;
}

}  // namespace scenes
