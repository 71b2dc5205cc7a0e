#pragma once
// The drawn passenger: a figure of boxes and spheres whose limbs follow the pose code the walker
// gives its animator ("AnimeNum"): 1 waiting, 2 walking (legs and arms swing), 4 seated (legs
// forward, body lowered), 5 standing inside (one hand up on the rail). While walking, each stride
// passes the walker's current code to the animator again, so a node's code shows on the next step.
//
// Parts, children of the figure's object found by name at its first frame (so a clone moves its
// own): "Figure" (everything above the feet), and under it "LegL", "LegR" (pivots at the hips),
// "ArmL", "ArmR" (pivots at the shoulders).

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Animator;
class Scene;
struct Color;
}  // namespace engine
class SinglePlayer;

class PassengerFigure : public engine::Component {
  ENGINE_COMPONENT(PassengerFigure)
 public:
  // The look of one figure: its size and its colours.
  struct Look {
    float height = 1.75f;                         // metres, feet to the top of the head
    float build = 1;                              // width of the body against a slim adult, 0.8 to 1.4
    bool skirt = false;                           // a dress instead of trousers
    int shirt = 0, legs = 0, skin = 0, hair = 0;  // palette indices (wrap around)
  };

  PassengerFigure();

  float strideSeconds = 0.45f;  // one step of the walk, seconds
  float swing = 28;             // leg swing each side of upright, degrees

  // Builds the figure's parts under `root` (its object carries the walker and the animator).
  static void buildParts(engine::Scene& scene, engine::GameObject& root, const Look& look);

  void start() override;
  void update() override;
  ENGINE_NAMED(PassengerFigure);

 private:
  engine::Transform* m_figure = nullptr;
  engine::Transform* m_legL = nullptr;
  engine::Transform* m_legR = nullptr;
  engine::Transform* m_armL = nullptr;
  engine::Transform* m_armR = nullptr;
  engine::Animator* m_animator = nullptr;
  SinglePlayer* m_walker = nullptr;
  float m_phase = 0;   // stride phase, strides
  float m_standY = 0;  // the figure part's standing height
  // Per limb (legs, then arms): the angle last turned to and the limb's revision after it, so an
  // untouched limb held at one angle is not turned again every frame.
  float m_turned[4] = {};
  std::uint64_t m_turnedAt[4] = {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX};
};
