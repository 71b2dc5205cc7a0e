/*
 * Applies a graphics quality level, saves it and matches the camera's draw distance to it. At
 * start the saved level, or the default on a first run, goes through the same SetQuality as later
 * changes, which ends by updating GameManager's quality marks.
 */
#include "shell/quality_manual.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
constexpr int kDefaultQuality = 2;
}

void QualityManual::start() {
  // A scene that names no camera gets the one that draws the world.
  if (!MyCam) MyCam = engine::Camera::main(scene());
  auto& prefs = engine().prefs();
  SetQuality(prefs.hasKey(prefkey::kQuality) ? prefs.getInt(prefkey::kQuality) : kDefaultQuality);
}

void QualityManual::SetQuality(int num) {
  engine().quality().setLevel(num);
  engine().prefs().setInt(prefkey::kQuality, num);
  if (MyCam) {
    // Tested first, so it wins over the fixed levels: with CamFarNum at 2, level 2 gets
    // CamFarHigh, not CamFarLowTwo.
    if (static_cast<float>(num) >= CamFarNum) {
      MyCam->farClipPlane = CamFarHigh;
    } else if (num == 2) {
      MyCam->farClipPlane = CamFarLowTwo;
    } else if (num == 0) {
      MyCam->farClipPlane = CamFarLowOne;
    } else {
      MyCam->farClipPlane = CamFarLow;
    }
  }
  if (GameManager::instance) GameManager::instance->QualityImageActive(num);
}

ENGINE_NAMES(QualityManual) {
  ENGINE_FIELD(MyCam);
  ENGINE_FIELD(CamFarNum);
  ENGINE_FIELD(CamFarHigh);
  ENGINE_FIELD(CamFarLow);
  ENGINE_FIELD(CamFarLowOne);
  ENGINE_FIELD(CamFarLowTwo);
  // Read from the engine on each request, not from the saved setting.
  bind.computed("level", [](QualityManual& self) { return engine::toText(self.engine().quality().level()); });
  ENGINE_OP(SetQuality);
}
