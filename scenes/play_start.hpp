#pragma once
// Starts the play scene's vehicle while the scene has no mission controller: on the first frame it
// runs the vehicle set-up (VehicleManager.GameStart), places the vehicle at the start, turns the key
// and lines up the cargo cars; a frame later it shows camera view 0. The mission controller takes
// this over when it comes.

#include "engine/scene/component.hpp"

class PlaySceneStart : public engine::Component {
  ENGINE_COMPONENT(PlaySceneStart)
 public:
  void start() override;

 private:
  engine::Routine firstView();
};
