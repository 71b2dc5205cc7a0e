#pragma once
// The driving screen's cabin extras: indicator, hazard, headlight, mirror and horn buttons with
// their state lamps, the dashboard's indicator arrows, the mirror view, the horn's source and
// clips, and a keyboard key on every cabin button.

namespace engine {
class GameObject;
class Scene;
class SpriteLibrary;
}  // namespace engine
class MissionManager;

namespace scenes {

struct PlayBuild;

// Registers the cabin buttons' icons once per sprite library.
void addCabinPictures(engine::SpriteLibrary& sprites);
// Builds the cabin extras into the driving view (after its other widgets and the tutorial).
void buildCabinControls(PlayBuild& b);
// The keyboard's keys, listed on a strip at the foot of the pause panel `panel`.
void addKeyList(PlayBuild& b, engine::GameObject& panel);
// Hands the cabin extras' widgets, the horn's source and its clips to the mission controller.
void wireCabinControls(engine::Scene& scene, MissionManager& mm);

}  // namespace scenes
