#include "engine/vehicles/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/math_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;          // m/s², for the rolling resistance and parking hold
constexpr float kStandstill = 1.5f;        // speed units below which the bus counts as stopped
constexpr float kParkedSpeed = 0.5f;       // speed units below which the parking hold engages
constexpr float kParkingHold = 0.15f;      // share of weight the parking hold resists at rest
constexpr const char* kStartRoutine = "EngineStart";
constexpr float kSagFactor = 1.45f;        // measured settling depth over the spring estimate
constexpr float kPlacedMargin = 1;         // m/s a step's movement may exceed the velocity before it counts as placed

// A descendant of `root` by a '/'-separated path of names, or null.
Transform* findPath(Transform& root, const std::string& path) {
  if (path.empty()) return nullptr;
  Transform* t = &root;
  std::stringstream ss(path);
  std::string part;
  while (t && std::getline(ss, part, '/')) t = t->find(part);
  return t;
}
}  // namespace

RigidBody* VehicleController::body() const {
  return m_body.get(gameObject());
}

void VehicleController::awake() { bindParts(); }

void VehicleController::bindParts() {
  m_visuals.clear();
  FrontLeftWheelCollider = nullptr;
  for (const VehicleWheel& w : wheels) {
    m_visuals.push_back(findPath(transform(), w.visual));
    if (!FrontLeftWheelCollider && w.steer && w.position.x < 0) {
      Transform* vol = findPath(transform(), w.volume);
      FrontLeftWheelCollider = vol ? vol : m_visuals.back();
    }
  }
  m_gearbox.configure(handling.upshiftAt, handling.topSpeed, handling.shiftTime);
  if (handling.gearRatios.size() != static_cast<std::size_t>(m_gearbox.gearCount())) {
    engine().log().line("VehicleController on \"" + gameObject().name() +
                        "\": gearRatios needs one entry more than upshiftAt; using the first ratio for missing gears");
  }
}

void VehicleController::onEnable() {
  m_run.hasLastPosition = false;  // switched off, the vehicle may have been moved anywhere
}

void VehicleController::onDisable() {
  // The wheels stay with the body (a switched-off controller leaves a parked vehicle); only the
  // drive goes.
  stopRoutine(kStartRoutine);
  m_run.starting = false;
  for (int i = 0; i < m_wheels.wheelCount(); ++i) {
    m_wheels.setEngineForce(i, 0);
    m_wheels.setBrakeForce(i, handling.mass * kGravity * kParkingHold / static_cast<float>(m_wheels.wheelCount()));
  }
}

void VehicleController::onDestroy() { m_wheels.reset(); }

void VehicleController::buildWheels() {
  RigidBody* rb = body();
  if (!rb || !rb->handle) return;
  m_wheels = WheelVehicle(scene().extension<PhysicsWorld>(), *rb, groundMask);
  if (!m_wheels.valid()) return;
  const float n = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
  const float stiffness = handling.suspensionStiffness * 4 / n;  // the same sag whatever the wheel count
  // Measured: Bullet's raycast wheels settle about 1.45 × deeper than weight / (wheels × stiffness).
  const float sag = kSagFactor * kGravity / (n * stiffness);
  for (const VehicleWheel& w : wheels) {
    WheelSettings s;
    // The suspension top sits so that the wheel rests at its design height under the bus's weight.
    s.connection = w.position + Vec3{0, handling.suspensionRestLength - sag, 0};
    s.radius = handling.wheelRadius;
    s.restLength = handling.suspensionRestLength;
    s.maxTravel = handling.suspensionTravel;
    s.stiffness = stiffness;
    s.dampingCompression = handling.dampingCompression;
    s.dampingRelaxation = handling.dampingRelaxation;
    s.maxSuspensionForce = handling.maxSuspensionForce;
    s.frictionSlip = handling.frictionSlip;
    s.rollInfluence = handling.rollInfluence;
    s.front = w.steer;
    Transform* vol = findPath(transform(), w.volume);
    s.volume = vol ? &vol->gameObject() : nullptr;
    m_wheels.addWheel(s);
  }
}

void VehicleController::ControllerStart() {
  // A rig built in a live scene woke before its wheels and handling were set: bind them now.
  bindParts();
  RigidBody* rb = body();
  if (rb && !m_wheels.attachedTo(*rb)) {
    m_wheels.reset();
    buildWheels();
  }
  gasInput = brakeInput = steerInput = 0;
  m_run.steer = 0;
  reversing = false;
  m_gearbox.reset();
  changingGear = false;
  if (runEngineAtAwake && !engineRunning) {
    stopRoutine(kStartRoutine);
    m_run.starting = false;
    engineRunning = true;
  }
  showEngineIcon();
}

void VehicleController::KillOrStartEngine() {
  if (engineRunning) {
    stopRoutine(kStartRoutine);
    m_run.starting = false;
    engineRunning = false;
  } else if (!m_run.starting && isActiveAndEnabled()) {
    startRoutine(startEngine(), kStartRoutine);
  }
  showEngineIcon();
}

Routine VehicleController::startEngine() {
  m_run.starting = true;
  co_await waitSeconds(1);
  engineRunning = true;
  showEngineIcon();
  co_await waitSeconds(1);
  m_run.starting = false;
  showEngineIcon();
}

void VehicleController::showEngineIcon() {
  if (onEngineIconChanged) onEngineIconChanged(engineRunning);
}

float VehicleController::forwardSpeed() const { return m_wheels.forwardSpeed(); }

float VehicleController::measureSpeed(const RigidBody& rb, float dt) {
  // The distance the body moved in the last step: Bullet's velocity right after a step still holds
  // the wheels' suspension impulse (about g × step upwards at rest), which a parked bus would read
  // as speed 0.6.
  const Vec3 p = transform().position();
  const Vec3 moved = p - m_run.lastPosition;
  const bool fresh = m_run.hasLastPosition;
  m_run.lastPosition = p;
  m_run.hasLastPosition = true;
  if (rb.isKinematic()) return 0;
  if (!fresh) return rb.velocity().length() * kSpeedUnit;
  const float byMove = moved.length() / dt;
  // Moved much further than the body's velocity carries it in a step: the game placed it (start
  // pose, checkpoint), however near. A placed body keeps its velocity, so the speed stays as it was.
  if (byMove > rb.velocity().length() + kPlacedMargin) return speed;
  return byMove * kSpeedUnit;
}

void VehicleController::fixedUpdate() {
  RigidBody* rb = body();
  if (!rb) return;
  if (!m_wheels.attachedTo(*rb)) {
    m_wheels.reset();
    buildWheels();
  }
  const float dt = engine().time().fixedDeltaTime();
  speed = measureSpeed(*rb, dt);
  if (driver)
    if (std::optional<DriverInput> in = driver->nextInput()) setInput(*in);
  updateReversing();
  m_gearbox.update(dt, reversing ? 0.0f : speed);
  changingGear = m_gearbox.changingGear();
  applyForces(dt);
}

DriverInput VehicleController::input() const {
  return {gasInput, brakeInput, steerInput, handbrakeInput, boostInput};
}

void VehicleController::setInput(const DriverInput& in) {
  gasInput = in.gas;
  brakeInput = in.brake;
  steerInput = in.steer;
  handbrakeInput = in.handBrake;
  boostInput = in.boost;
}

void VehicleController::updateReversing() {
  if (!autoReverse || speed >= kStandstill) return;
  if (!reversing && brakeInput > 0.1f && gasInput < 0.1f) reversing = true;
  else if (reversing && gasInput > 0.1f && brakeInput < 0.1f) reversing = false;
}

void VehicleController::applyForces(float dt) {
  const int n = m_wheels.wheelCount();
  if (n == 0) return;
  RigidBody* rb = body();
  float throttle = clamp01(reversing ? brakeInput : gasInput);
  float pedal = clamp01(reversing ? gasInput : brakeInput);
  if (!engineRunning || !canControl) throttle = 0;
  // In reverse the brake pedal is the throttle; with the engine off it cannot drive, so it brakes.
  if (!engineRunning && reversing) pedal = std::max(pedal, clamp01(brakeInput));
  if (!canControl) pedal = 0;
  const float fwd = forwardSpeed();
  // Drive against the way the bus rolls: the pedal brakes first.
  if (throttle > 0 && ((reversing && fwd > 0.5f) || (!reversing && fwd < -0.5f))) {
    pedal = std::max(pedal, throttle);
    throttle = 0;
  }
  float ratio = handling.reverseRatio;
  float limit = handling.reverseTopSpeed;
  if (!reversing) {
    const auto g = static_cast<std::size_t>(m_gearbox.gear());
    ratio = g < handling.gearRatios.size() ? handling.gearRatios[g]
                                           : (handling.gearRatios.empty() ? 1.0f : handling.gearRatios.front());
    limit = handling.topSpeed;
  }
  float fade = clamp01((limit - speed) / std::max(0.1f * limit, 0.01f));
  if (changingGear && !reversing) fade = 0;
  float drive = throttle * engineTorque * ratio / handling.wheelRadius * fade;
  if (boostInput) drive *= handling.boostFactor;
  if (reversing) drive = -drive;

  int driven = 0;
  for (const VehicleWheel& w : wheels) driven += w.drive && !(handbrakeInput && w.handbrake) ? 1 : 0;
  const float weightPerWheel = handling.mass * kGravity / static_cast<float>(n);
  const bool parked = throttle <= 0 && speed < kParkedSpeed;
  m_wheels.setParked(parked);
  // Steering: the lock narrows from the low-speed angle to highspeedsteerAngle as speed grows.
  m_run.steer = moveTowards(m_run.steer, canControl ? steerInput : 0.0f, handling.steerSpeed * dt);
  const float lock = lerp(handling.lowSpeedSteerAngle, highspeedsteerAngle, speed / std::max(handling.highSpeedRef, 1.0f));
  for (int i = 0; i < n && i < static_cast<int>(wheels.size()); ++i) {
    const VehicleWheel& w = wheels[static_cast<std::size_t>(i)];
    const bool held = handbrakeInput && w.handbrake;
    const float force = (w.drive && !held && driven > 0) ? drive / static_cast<float>(driven) : 0.0f;
    float brakeForce = pedal * brake * handling.brakeForcePerTorque;
    brakeForce = std::max(brakeForce, weightPerWheel * handling.rollingResistance);  // rolling resistance
    if (parked) brakeForce = std::max(brakeForce, weightPerWheel * kParkingHold);
    if (held) brakeForce = std::max(brakeForce, handling.handbrakeForce);
    m_wheels.setDrive(i, force, brakeForce, w.steer ? lock * m_run.steer * kDegToRad : 0.0f);
  }
  // Air drag.
  if (rb && !rb->isKinematic()) {
    const Vec3 v = rb->velocity();
    rb->addForce(v * (-handling.dragCoefficient * v.length()));
  }
}

void VehicleController::update() { placeWheelVisuals(); }

void VehicleController::placeWheelVisuals() {
  m_wheels.wheels(m_wheelStates);
  for (std::size_t i = 0; i < m_visuals.size() && i < m_wheelStates.size(); ++i) {
    if (!m_visuals[i]) continue;
    const WheelState& s = m_wheelStates[i];
    if (s.center == Vec3{} && !s.onGround) continue;  // wheels not built yet
    m_visuals[i]->setPose(s.center, s.steerRotation * Quat::angleAxis(s.spin * kRadToDeg, Vec3::right()));
  }
}

ENGINE_NAMES(VehicleController) {
  ENGINE_FIELD(speed);
  ENGINE_FIELD(engineRunning);
  ENGINE_FIELD(engineTorque);
  ENGINE_FIELD(highspeedsteerAngle);
  ENGINE_FIELD(brake);
  ENGINE_FIELD(steeringWheelControl);
  ENGINE_FIELD(useAccelerometerForSteer);
  ENGINE_FIELD(AIController);
  ENGINE_FIELD(canEngineStall);
  ENGINE_FIELD(autoReverse);
  ENGINE_FIELD(gasInput);
  ENGINE_FIELD(brakeInput);
  ENGINE_FIELD(steerInput);
  ENGINE_FIELD(reversing);
  ENGINE_FIELD(changingGear);
  ENGINE_FIELD(canControl);
  ENGINE_FIELD(FrontLeftWheelCollider);
  ENGINE_FIELD(runEngineAtAwake);
  bind.computed("gear", [](VehicleController& self) { return toText(self.gear() + 1); });
  ENGINE_OP(ControllerStart);
  ENGINE_OP(KillOrStartEngine);
}

}  // namespace engine
