/*
 * Each update copies the ad services' state into the overlay's widgets, so nothing here remembers
 * whether a video is playing.
 */
#include "ads/ad_overlay.hpp"

#include <cmath>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/text.hpp"

AdOverlay::AdOverlay() { setHooks(kUpdate); }

void AdOverlay::Close() { engine().ads().closeVideo(); }

void AdOverlay::update() {
  const engine::AdServices& ads = engine().ads();
  const bool showing = ads.showing();
  if (Screen && Screen->activeSelf() != showing) Screen->setActive(showing);
  // The tiny subtraction keeps a value a rounding error above 5 from showing as 6; 4.2 still shows
  // 5.
  if (showing && CountdownText)
    CountdownText->text = std::to_string(static_cast<int>(std::ceil(ads.secondsLeft() - 1e-9)));
}

ENGINE_NAMES(AdOverlay) {
  ENGINE_FIELD(Screen);
  ENGINE_FIELD(CountdownText);
  ENGINE_OP(Close);
}
