/*
 * Builds the on-screen driving controls under one layer and hands the buttons to a DrivingButtons
 * component by pointer. Gas and brake also carry an OnclickGas hook that hears their press and
 * release, while the other hold buttons have no calls bound here. The camera must have its
 * CarCamManager before this runs, or the camera button gets no action.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/steering_wheel.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/play_build.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/onclick_gas.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using ui::Palette;
using ui::Place;

// A hold button: a rounded face with an icon; nothing bound to its click.
engine::Button& holdButton(engine::Scene& s, GameObject& parent, const std::string& name, const Place& at, Color color,
                           const std::string& icon) {
  engine::Button& b = ui::button(s, parent, name, at, color, "", {}, icon, 26);
  return b;
}

// A pedal with its OnclickGas press hook bound to the button's down and up.
engine::Button& pedal(engine::Scene& s, GameObject& parent, const std::string& name, const Place& at, Color color,
                      const std::string& icon, bool reverse) {
  engine::Button& b = holdButton(s, parent, name, at, color, icon);
  auto& hook = b.gameObject().addComponent<OnclickGas>();
  // This flag is the only difference between the two pedals' hooks: false for gas, true for brake.
  hook.ForReverce = reverse;
  // Both ends of the press are bound, so the hook learns of the release as well as the touch.
  b.onDown.push_back(ui::bind(hook, "OnPointerDown"));
  b.onUp.push_back(ui::bind(hook, "OnPointerUp"));
  return b;
}
}  // namespace

void buildDrivingControls(engine::Scene& scene, GameObject& parent) {
  GameObject& root = ui::layer(scene, parent, "DrivingControls");
  auto& db = root.addComponent<engine::DrivingButtons>();
  db.gasButton = &pedal(scene, root, "GasButton", {{1, 1}, {-100, -130}, {150, 210}}, Palette::kGreen, "ui_gas", false);
  db.brakeButton = &pedal(scene, root, "BrakeButton", {{1, 1}, {-270, -110}, {150, 170}}, Palette::kRed, "ui_brake_pedal", true);
  db.handbrakeButton = &holdButton(scene, root, "HandbrakeButton", {{1, 1}, {-420, -90}, {120, 120}}, Palette::kGrey, "ui_handbrake");
  db.leftButton = &holdButton(scene, root, "LeftButton", {{0, 1}, {110, -110}, {150, 150}}, Palette::kBlue, "ui_steer_left");
  db.rightButton = &holdButton(scene, root, "RightButton", {{0, 1}, {290, -110}, {150, 150}}, Palette::kBlue, "ui_steer_right");
  // The camera button cycles the views (bound by name: CarCamManager lives on the camera).
  engine::Button& cam = ui::button(scene, root, "CameraButton", {{1, 0}, {-180, 60}, {88, 88}}, Palette::kGrey, "", {}, "ui_camera", 22);
  // Bound after creation because the manager may be absent; the button is then still built and
  // registered.
  if (auto* views = scene.findComponent<CarCamManager>(true)) cam.onClick.push_back(ui::bind(*views, "ChangeCamera"));
  db.cameraButton = &cam;
  // The steering wheel, shown only in the wheel scheme.
  GameObject& wheel = ui::node(scene, root, "SteeringWheel", {{0, 1}, {180, -170}, {260, 260}});
  // Corner radii of half the size, 130 of 260 here, make the rim, hub and knob round.
  ui::image(scene, wheel, "WheelRim", {{0.5f, 0.5f}, {}, {260, 260}}, Color{0.1f, 0.1f, 0.12f, 0.85f}, 130);
  ui::image(scene, wheel, "WheelHub", {{0.5f, 0.5f}, {}, {90, 90}}, Color{0.3f, 0.32f, 0.38f, 1}, 45);
  // Offsets grow downwards, so -100 puts the knob at the top. With its radius of 22 it reaches
  // 122, inside the rim's 130.
  engine::Image& knob = ui::image(scene, wheel, "WheelKnob", {{0.5f, 0.5f}, {0, -100}, {44, 44}}, Palette::kYellow, 22);
  auto& sw = wheel.addComponent<engine::SteeringWheel>();
  sw.knob = &knob.gameObject();
  wheel.setActive(false);
}

}  // namespace scenes
