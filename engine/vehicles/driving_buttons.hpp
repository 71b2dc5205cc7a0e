#pragma once
// The on-screen driving buttons of the player's vehicle: pedals, steering buttons, hand brake,
// optional boost, and the camera button (bound in the scene, e.g. to CarCamManager.ChangeCamera).
// A held button reports `pressing`; the console's `down NAME` / `up NAME` hold them too.

#include "engine/scene/component.hpp"
#include "engine/vehicles/driver_input.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/ui/button.hpp"

namespace engine {

class DrivingButtons : public Component {
  ENGINE_COMPONENT(DrivingButtons)
 public:
  DrivingButtons() { setHooks(kUpdate); }
  Button* gasButton = nullptr;
  Button* brakeButton = nullptr;
  Button* leftButton = nullptr;
  Button* rightButton = nullptr;
  Button* handbrakeButton = nullptr;
  Button* boostButton = nullptr;   // optional
  Button* cameraButton = nullptr;  // its click is bound in the scene

  // The buttons as they are held now; hidden or missing buttons count as released. Steer comes
  // from the left and right buttons only.
  DriverInput state() const;
  // Shows or hides the left and right buttons (hidden while another steering scheme is used).
  void showSteerButtons(bool on);
  // The keyboard's camera key ("c") taps the camera button, when that button can be used.
  void update() override;
  ENGINE_NAMED(DrivingButtons);
};

}  // namespace engine
