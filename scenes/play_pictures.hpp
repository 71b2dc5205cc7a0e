#pragma once
// The driving screen's pictures, drawn by code into the engine's sprite library: the controls'
// icons (steering arrows, pedals, hand brake, camera, seat belt, gears), the HUD's (speed, stop,
// health), the failure signs, the panels' buttons (retry, home, levels, next) and the minimap's
// marks. Every name below is registered by addPlayPictures():
//   ui_steer_left ui_steer_right ui_gas ui_brake_pedal ui_handbrake ui_camera ui_seatbelt
//   ui_gear_drive ui_gear_reverse ui_speed ui_stop ui_heart ui_crash ui_timeout ui_retry ui_home
//   ui_levels ui_next map_arrow map_dot

namespace engine {
class SpriteLibrary;
}

namespace scenes {

// Registers every driving-screen picture once per sprite library (a second call does nothing).
void addPlayPictures(engine::SpriteLibrary& sprites);

}  // namespace scenes
