#pragma once
// A prepared animation of a widget or an object: slide, scale, fade, or a move along a path.
//
// The animation stands somewhere between its beginning (progress 0) and its end (progress 1).
// restart() jumps to the beginning and plays forward (after `delay`); playBackwards() plays back
// from wherever it stands; playForward() goes on forward from there. A forward play that reaches
// the end runs the completion action once; a backward play that reaches the beginning runs
// `onRewound` instead. Menus animate while the game is paused: by default the tween runs on real
// frame time, not on the scaled one.
//
// A tween started or turned round during a frame begins moving in the next frame, whatever the
// order of the components in that frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/binding.hpp"

namespace engine {

class Tween : public Component {
  ENGINE_COMPONENT(Tween)
 public:
  // What the tween changes.
  enum class Kind {
    Slide,  // UiRect offset (x, y) from fromOffset to toOffset; without a UiRect the local position
    Scale,  // local scale from fromScale to toScale
    Fade,   // UiRect alpha from fromAlpha to toAlpha
    Path,   // world position along `path`, optionally turning along it or towards `lookAt`
  };
  // The shape of the motion over time.
  enum class Ease { Linear, OutQuad, OutBack, InOutSine };

  Tween();  // opts in to per-frame updates

  Kind kind = Kind::Slide;
  Ease ease = Ease::OutQuad;
  float duration = 0.3f;         // seconds from beginning to end; 0 or less jumps at once
  float delay = 0;               // seconds waited before a play from the beginning moves
  bool ignoreTimeScale = true;   // true: real frame time (runs at time scale 0); false: scaled time
  bool playOnEnable = false;     // restart() each time the component becomes active and enabled
  GameObject* target = nullptr;  // the animated object; null for this tween's own object

  Vec3 fromOffset, toOffset;         // Slide: canvas pixels (x, y) or local position (metres)
  Vec3 fromScale = Vec3::one();      // Scale: local scale at the beginning
  Vec3 toScale = Vec3::one();        // Scale: local scale at the end
  float fromAlpha = 0, toAlpha = 1;  // Fade: [0, 1]

  std::vector<Vec3> path;            // Path: world points, at least 2 (fewer: nothing moves)
  bool curved = true;                // Path: Catmull-Rom through the points; false: straight segments
  bool orientToPath = false;         // Path: turn the object's forward along the path
  Transform* lookAt = nullptr;       // Path: turn towards this object instead (wins over orientToPath)

  std::function<void()> onComplete;        // run when a forward play reaches the end
  std::vector<Binding> onCompleteBindings; // run after onComplete, in order
  std::function<void()> onRewound;         // run when a backward play reaches the beginning

  void restart();        // to the beginning, then play forward
  void playBackwards();  // back from where it stands; at the beginning nothing moves
  void playForward();    // on from where it stands; at the end nothing moves
  void complete();       // jump to the end; a forward play cut short runs the completion action
  void rewind();         // jump to the beginning and stop, running nothing
  bool isPlaying() const { return m_playing; }
  bool playingBackwards() const { return m_direction < 0; }
  float progress() const;  // [0, 1]: 0 the beginning, 1 the end
  // Whether a completion action is configured (code or bindings).
  bool hasCompletionAction() const { return static_cast<bool>(onComplete) || !onCompleteBindings.empty(); }

  // The eased value of `t` in [0, 1] (OutBack overshoots above 1 on the way).
  static float evaluate(Ease ease, float t);
  // The point at fraction `t` of the path's length (Catmull-Rom when `curved`).
  static Vec3 pathPoint(const std::vector<Vec3>& points, bool curved, float t);

  void onEnable() override;
  void update() override;
  ENGINE_NAMED(Tween);

 private:
  void play(int direction);
  void apply();  // sets the animated values for the current progress
  void finish();
  GameObject& animated() const;
  std::int64_t frameNow() const;

  float m_elapsed = 0;           // seconds into the animation, [0, duration]
  float m_delayLeft = 0;         // seconds still to wait before moving
  int m_direction = 1;           // +1 forward, -1 backwards
  bool m_playing = false;
  std::int64_t m_heldFrame = -1;  // frame in which the play was (re)started: no motion in it
};

}  // namespace engine
