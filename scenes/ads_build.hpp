#pragma once
// The rewarded-video pieces of the two scenes: NimbusAdsExample with its mediation bridge, the
// video overlay, and the shell's video requests wired to them; in the Home scene also MyAppStart
// with the consent prompt and the two coins-for-video controls.

#include "engine/scene/scene.hpp"

class GameManager;
class NimbusAdsExample;

namespace scenes {

// Home scene: call after the panels and prompts are built (the coin controls go on the main menu).
NimbusAdsExample& buildHomeAds(engine::Scene& scene, GameManager& gm);
// Play scene: call after the shell is built. The mission's rewards are reached through the
// returned component's `missionHooks` (ContinueByAds, DoubleRewards), which the caller wires.
NimbusAdsExample& buildPlayAds(engine::Scene& scene);

}  // namespace scenes
