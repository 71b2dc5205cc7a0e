#pragma once
// The full-screen picture of a playing video: shown while the ad services show one, with the real
// seconds left counting down and a close button that ends the video early (it counts as skipped).
// Its widgets keep taps from reaching the screens behind.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Text;
}

class AdOverlay : public engine::Component {
  ENGINE_COMPONENT(AdOverlay)
 public:
  AdOverlay();

  engine::GameObject* Screen = nullptr;   // the overlay, active exactly while a video plays
  engine::Text* CountdownText = nullptr;  // whole seconds left, rounded up

  // The close button: ends the playing video before its end.
  void Close();

  void update() override;
  ENGINE_NAMED(AdOverlay);
};
