#pragma once
// The bus radio of the play scene: the radio button on the driving view, the radio panel with a
// row per track and its pause button, the banner, and the two audio sources with their clips.

#include "scenes/play_shell_build.hpp"

class MissionManager;
class VehicleManager;

namespace scenes {

// The radio's widgets: the radio button, the panel (inactive until opened) and the banner; every
// one is named after the MissionManager field it fills ("MusicOnObject", "musicText2", ...).
void buildRadioWidgets(PlayBuild& b);

// Fills the mission's radio fields from those widgets and the bus's sounds, makes the radio and
// the announcement sources, and wires the reverse pedal's beep.
void wireRadio(engine::Scene& scene, MissionManager& mm, VehicleManager& vm);

}  // namespace scenes
