/*
 * Builds a passenger from boxes and balls and poses it each frame. buildParts() creates a tree of
 * named parts, and start() finds them again by those names, so a name changed in one place must
 * change in the other. update() reads the pose code from the animator, works out four limb angles
 * and a body height from it, and writes only those that differ from what is already set. The
 * animator and the walker are expected on the component's own object; without the figure or the
 * animator update() does nothing, while a missing walker only skips the call at the end of a
 * stride.
 */
#include "scenes/passenger_figure.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "ambient/single_player.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace {
using engine::Color;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

const Color kShirts[] = {{0.8f, 0.2f, 0.2f},  {0.2f, 0.45f, 0.8f},  {0.95f, 0.75f, 0.2f}, {0.3f, 0.65f, 0.35f},
                         {0.6f, 0.3f, 0.65f}, {0.92f, 0.92f, 0.9f}, {0.95f, 0.5f, 0.2f}};
const Color kLegs[] = {
    {0.15f, 0.18f, 0.3f}, {0.25f, 0.25f, 0.27f}, {0.45f, 0.35f, 0.25f}, {0.1f, 0.1f, 0.1f}, {0.55f, 0.15f, 0.3f}};
const Color kSkins[] = {{0.96f, 0.8f, 0.67f}, {0.85f, 0.65f, 0.5f}, {0.62f, 0.43f, 0.3f}, {0.42f, 0.28f, 0.2f}};
const Color kHair[] = {
    {0.12f, 0.08f, 0.05f}, {0.45f, 0.3f, 0.15f}, {0.85f, 0.7f, 0.4f}, {0.7f, 0.7f, 0.72f}, {0.05f, 0.05f, 0.05f}};

// Wraps any index into the array, negative ones included. With 7 shirts, 9 gives 2, and -1 gives
// -1 + 7 = 6; a plain % would leave -1.
template <typename T, std::size_t N>
const T& pick(const T (&a)[N], int i) {
  return a[static_cast<std::size_t>(((i % static_cast<int>(N)) + static_cast<int>(N)) % static_cast<int>(N))];
}

// With a null mesh the part is a bare node that only groups or moves its children, as "Figure"
// does.
engine::GameObject& part(engine::Scene& s, engine::GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                         Vec3 at) {
  engine::GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  if (mesh) {
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.closed = true;  // boxes and balls
  }
  return o;
}

// Bakes the offset into the mesh, so the object's origin stays free to serve as the joint.
std::shared_ptr<Mesh> boxAt(Vec3 size, Vec3 center, Color c) {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(size, c), center);
  return m;
}
}  // namespace

PassengerFigure::PassengerFigure() { setHooks(kUpdate); }

void PassengerFigure::buildParts(engine::Scene& s, engine::GameObject& root, const Look& look) {
  const float k = look.height / 1.75f;  // every length scales with the height
  const float w = look.build;
  const float hip = 0.9f * k, shoulder = 1.45f * k;
  const Color shirt = pick(kShirts, look.shirt), legs = pick(kLegs, look.legs), skin = pick(kSkins, look.skin);
  engine::GameObject& fig = part(s, root, "Figure", nullptr, {0, 0, 0});
  // Torso, neck, head with hair, and a dress or a belt line.
  auto body = std::make_shared<Mesh>();
  body->append(*Mesh::box({0.38f * w * k, shoulder - hip + 0.05f, 0.22f * w * k}, shirt), {0, (hip + shoulder) / 2, 0});
  body->append(*Mesh::box({0.1f * k, 0.08f * k, 0.1f * k}, skin), {0, shoulder + 0.04f * k, 0});
  body->append(*Mesh::sphere(0.12f * k, 10, skin), {0, shoulder + 0.2f * k, 0});
  body->append(*Mesh::box({0.25f * k, 0.08f * k, 0.25f * k}, pick(kHair, look.hair)),
               {0, shoulder + 0.3f * k, -0.01f * k});
  // The back of the hair sits at negative z and the shoes reach towards positive z, so the figure
  // faces +Z.
  body->append(*Mesh::box({0.2f * k, 0.12f * k, 0.06f * k}, pick(kHair, look.hair)),
               {0, shoulder + 0.22f * k, -0.11f * k});
  if (look.skirt) {
    // The dress takes the shirt colour, and the legs below it are drawn in skin, so look.legs has
    // no effect here.
    body->append(*Mesh::box({0.46f * w * k, 0.42f * k, 0.3f * w * k}, shirt), {0, hip - 0.16f * k, 0});
  } else {
    body->append(*Mesh::box({0.39f * w * k, 0.06f * k, 0.23f * w * k}, legs), {0, hip + 0.02f * k, 0});
  }
  part(s, fig, "Body", body, {0, 0, 0});
  // Legs and arms hang from their pivots so that turning a pivot swings the limb.
  for (float side : {-1.0f, 1.0f}) {
    // The box is as long as the hip is high and hangs from 0 down to -hip, so placing the part at
    // height hip puts its lower end on the ground.
    auto leg = boxAt({0.14f * w * k, hip, 0.16f * k}, {0, -hip / 2, 0}, look.skirt ? skin : legs);
    leg->append(*Mesh::box({0.15f * w * k, 0.08f * k, 0.26f * k}, Color{0.12f, 0.1f, 0.1f}),
                {0, -hip + 0.04f, 0.05f * k});
    part(s, fig, side < 0 ? "LegL" : "LegR", leg, {side * 0.1f * w * k, hip, 0});
    auto arm = boxAt({0.1f * k, 0.58f * k, 0.11f * k}, {0, -0.29f * k, 0}, shirt);
    arm->append(*Mesh::sphere(0.055f * k, 6, skin), {0, -0.6f * k, 0});
    part(s, fig, side < 0 ? "ArmL" : "ArmR", arm, {side * (0.24f * w * k), shoulder - 0.03f * k, 0});
  }
}

void PassengerFigure::start() {
  engine::Transform& self = transform();
  m_figure = self.find("Figure");
  if (m_figure) {
    m_legL = m_figure->find("LegL");
    m_legR = m_figure->find("LegR");
    m_armL = m_figure->find("ArmL");
    m_armR = m_figure->find("ArmR");
    // Kept as the base for lowering the body, so start() has to run while the figure stands
    // upright.
    m_standY = m_figure->localPosition().y;
  }
  m_animator = gameObject().getComponent<engine::Animator>();
  m_walker = gameObject().getComponent<SinglePlayer>();
  // Marks each limb as not yet turned, so the first update() sets its angle whatever was copied.
  for (std::uint64_t& at : m_turnedAt) at = UINT64_MAX;  // a clone's limbs are its own
}

void PassengerFigure::update() {
  if (!m_figure || !m_animator) return;
  const int code = m_animator->getInteger("AnimeNum");
  const Vec3 x{1, 0, 0};
  // The same angle (to the bit: -0 turns otherwise than 0) on an untouched limb needs no turn.
  auto turn = [&](int limb, engine::Transform* t, float deg) {
    const auto i = static_cast<std::size_t>(limb);
    if (!t || (m_turnedAt[i] == t->revision() && std::bit_cast<std::uint32_t>(m_turned[i]) == std::bit_cast<std::uint32_t>(deg)))
      return;
    // The revision is read after the rotation so that it includes this change. If something else
    // moves the limb later, the numbers differ and the angle is set again.
    t->setLocalRotation(Quat::angleAxis(deg, x));
    m_turned[i] = deg;
    m_turnedAt[i] = t->revision();
  };
  float legL = 0, legR = 0, armL = 0, armR = 0, lower = 0;
  if (code == SinglePlayer::kWalking) {
    const float before = m_phase;
    // One stride is half a sine wave, so the legs swap sides from one stride to the next: with
    // swing 28, the left leg is at 28 at phase 0.5 and at -28 at 1.5. Frames of 0.015 s take 30
    // updates per stride at 0.45 s. strideSeconds must not be 0. The phase is kept when the walk
    // stops and carries on from there.
    m_phase += engine().time().deltaTime() / strideSeconds;
    const float a = swing * std::sin(m_phase * 3.14159265f);
    legL = a;
    legR = -a;
    // Each arm swings against the leg on its own side, at 80 percent of the angle.
    armL = -a * 0.8f;
    armR = a * 0.8f;
    // A stride ended: the walker's current code reaches the animator.
    if (std::floor(m_phase) != std::floor(before) && m_walker) m_walker->SetAnimateValue();
  } else if (code == SinglePlayer::kSeated) {
    // Thighs forward and the body down to seat height: the shins are hidden by the seat in front.
    legL = legR = -85;
    armL = armR = -30;
    lower = 0.42f;
  } else if (code == SinglePlayer::kStanding) {
    armR = -170;  // a hand up on the rail
  }
  turn(0, m_legL, legL);
  turn(1, m_legR, legR);
  turn(2, m_armL, armL);
  turn(3, m_armR, armR);
  engine::Vec3 p = m_figure->localPosition();
  // Measured from the standing height, not the current one, so a seated figure does not sink
  // further each frame.
  const float y = m_standY - lower;
  if (std::bit_cast<std::uint32_t>(p.y) == std::bit_cast<std::uint32_t>(y)) return;  // already there
  p.y = y;
  m_figure->setLocalPosition(p);
}

ENGINE_NAMES(PassengerFigure) {
  ENGINE_FIELD(strideSeconds);
  ENGINE_FIELD(swing);
}
