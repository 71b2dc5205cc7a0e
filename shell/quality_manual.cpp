#include "shell/quality_manual.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "shell/game_manager.hpp"

namespace {
constexpr int kDefaultQuality = 2;
}

void QualityManual::start() {
  // A scene that names no camera gets the one that draws the world.
  if (!MyCam) MyCam = engine::Camera::main(scene());
  auto& prefs = engine().prefs();
  SetQuality(prefs.hasKey("quality") ? prefs.getInt("quality") : kDefaultQuality);
}

void QualityManual::SetQuality(int num) {
  engine().quality().setLevel(num);
  engine().prefs().setInt("quality", num);
  if (MyCam) {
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

void QualityManual::inspect(engine::NameTable& in) {
  in.field("MyCam", MyCam);
  in.field("CamFarNum", CamFarNum);
  in.field("CamFarHigh", CamFarHigh);
  in.field("CamFarLow", CamFarLow);
  in.field("CamFarLowOne", CamFarLowOne);
  in.field("CamFarLowTwo", CamFarLowTwo);
  in.computed("level", [this] { return engine::toText(engine().quality().level()); });
  in.op("SetQuality", this, &QualityManual::SetQuality);
}
