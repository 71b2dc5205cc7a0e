/*
 * Connects the mission controller to an already built play scene: it turns level data into pose
 * objects and per-level lists, attaches mission components to the stop, the hazards and the
 * vehicles, and fills the controller's widget fields by object name. The controller is created
 * early by one function and filled later by another, which runs the helpers in a fixed order.
 * Calls from the shell and the vehicles reach the controller through lambdas that hold it by
 * reference, so it must outlive them. Missing objects mostly leave a null field or skip a step
 * instead of stopping the build.
 */
#include "scenes/play_mission.hpp"

#include <string>
#include <vector>

#include "engine/core/math_util.hpp"

#include "engine/minimap/minimap.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_info.hpp"
#include "scenes/play_cabin.hpp"
#include "mission/mission_manager.hpp"
#include "mission/mission_trigger.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/player_ai_trigger.hpp"
#include "mission/player_event_trigger.hpp"
#include "mission/transport_object.hpp"
#include "scenes/level_data.hpp"
#include "scenes/play_passengers.hpp"
#include "scenes/play_radio.hpp"
#include "scenes/town_builder.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
using engine::GameObject;
using engine::Scene;

const engine::Color kPlayerMark{0.2f, 0.6f, 1, 1};  // the bus on the minimap

// A pose holder under `parent` for one level's pose.
engine::Transform* poseHolder(Scene& s, GameObject& parent, const std::string& name, const LevelPose& p) {
  GameObject& o = s.createObject(name, &parent);
  // Only the heading comes from the level data: the yaw turns about the up axis, so a holder has
  // no pitch or roll.
  o.transform().setPose(p.position, engine::Quat::angleAxis(p.yaw, engine::Vec3::up()));
  return &o.transform();
}

// Builds lists that run in parallel: entry i of each one belongs to level i, so every pass must
// push to all of them. The pushes append without clearing, so a second call would put duplicates
// after the first set.
void fillTables(Scene& s, MissionManager& mm, const LevelTable& levels, const TownBuild& town) {
  GameObject& root = s.createObject("LevelPoses");
  for (std::size_t i = 0; i < levels.levels.size(); ++i) {
    const LevelEntry& e = levels.levels[i];
    const std::string n = std::to_string(i);
    mm.LevelPick.push_back(e.LevelPick);
    mm.StartPos.push_back(poseHolder(s, root, "StartPos" + n, e.StartPos));
    mm.DropPos2.push_back(poseHolder(s, root, "DropPos2_" + n, e.DropPos2));
    mm.DropPos3.push_back(poseHolder(s, root, "DropPos3_" + n, e.DropPos3));
    mm.DropPos4.push_back(poseHolder(s, root, "DropPos4_" + n, e.DropPos4));
    mm.DropPos5.push_back(poseHolder(s, root, "DropPos5_" + n, e.DropPos5));
    mm.MissionTimeList.push_back(e.MissionTime);
    mm.MissionCoinList.push_back(e.MissionCoin);
    mm.MissionTCoinList.push_back(e.MissionTCoin);
  }
  mm.MapRoute = town.MapRoute;
  // The checkpoint starts as an object of its own with no pose set here, unlike the level holders
  // above.
  mm.PlayerCheckPoint = &s.createObject("PlayerCheckPoint").transform();
}

// The stop template: its record, the wheel counter on its zone and its minimap icon.
void stopTemplate(MissionManager& mm, const TownBuild& town) {
  GameObject* stop = town.stopTemplate;
  // Without a template mm.missionInfo is not set here, and the stop door and the free-drive stops,
  // which both test it, are left out.
  if (!stop) return;
  auto& info = stop->addComponent<MissionInfo>();
  if (!stop->getComponent<engine::MinimapItem>()) stop->addComponent<engine::MinimapItem>();
  info.bindParts();
  // The trigger goes on the child named "Zone", not on the stop itself; a template without that
  // child gets no trigger.
  if (engine::Transform* zone = stop->transform().find("Zone")) zone->gameObject().addComponent<PlayerEventTrigger>();
  mm.missionInfo = &info;
}

// A free drive has no level's stops: every bus stop of the town waits as a pick-up stop placed in
// the scene, so the drive counts the stops it reaches. Poses closer than 10 m are one stop.
void freeModeStops(Scene& s, const MissionManager& mm, const LevelTable& levels) {
  if (s.engine().prefs().getInt(prefkey::kFreeMode) != 1 || !mm.missionInfo) return;
  std::vector<const LevelPose*> places;
  for (const LevelEntry& e : levels.levels) {
    const LevelPose* stops[] = {&e.DropPos2, &e.DropPos3, &e.DropPos4, &e.DropPos5};
    // LevelPick is the index of the last stop used, so 0 takes DropPos2 alone and 2 takes DropPos2
    // to DropPos4. The k < 4 test keeps a larger value inside the array.
    for (int k = 0; k <= e.LevelPick && k < 4; ++k) {
      const LevelPose* p = stops[k];
      bool known = false;
      // Distance is measured to the stops already kept, not to the dropped ones. With poses at 0,
      // 8 and 16 m along a line, 8 is dropped as too near 0, but 16 stays because it is 16 m from
      // the nearest kept stop.
      for (const LevelPose* q : places) known = known || engine::distance(p->position, q->position) < 10;
      if (!known) places.push_back(p);
    }
  }
  for (const LevelPose* p : places) {
    // The places point into the level table, which stays unchanged during the call. Each stop is
    // made from the mission's template, so whatever was added to that beforehand matters here.
    GameObject& stop = s.instantiate(mm.missionInfo->gameObject(), p->position,
                                     engine::Quat::angleAxis(p->yaw, engine::Vec3::up()));
    stop.setName("FreeStop");
    stop.setActive(true);
    auto* info = stop.getComponent<MissionInfo>();
    // Binds the parts on the new stop itself before its signs and icon are used below.
    info->bindParts();
    // The stop's own instance id serves as its mid, so it does not share one value with the other
    // free stops.
    info->mid = stop.instanceId();
    // Both signs are set explicitly, so the result does not depend on which one the template was
    // showing.
    if (info->PickPointSign) info->PickPointSign->setActive(true);
    if (info->DropPointSign) info->DropPointSign->setActive(false);
    if (info->MapIcon) {
      info->MapIcon->setColor(engine::Color{1, 0, 0, 1});
      info->MapIcon->show(true);
    }
  }
}

void hazards(const TownBuild& town) {
  for (const MissionVolume& v : town.missionVolumes) {
    if (!v.object) continue;
    // The volume's event text becomes the trigger's name, which tells one kind of hazard from
    // another.
    v.object->addComponent<MissionTrigger>().name = v.event;
  }
}

// Every garage vehicle reports its collisions, carries a minimap mark, and its trailer's loads
// report touching the ground.
void vehicles(VehicleManager& vm) {
  for (GameObject* v : vm.vehicles) {
    if (!v) continue;
    v->addComponent<PlayerAiTrigger>();
    auto& mark = v->addComponent<engine::MinimapItem>();
    mark.color = kPlayerMark;
    mark.shown = true;
    // Only a vehicle with a TrailerManager has loads to watch, and empty entries in its list are
    // passed over.
    if (auto* tm = v->getComponent<TrailerManager>())
      for (GameObject* load : tm->PlayerLoader)
        if (load) load->addComponent<TransportObject>();
  }
}

// Gives null both when no object has the name and when the object lacks a T, so a misspelt name
// raises no error here and code using the field has to test it.
template <typename T>
T* widget(Scene& s, const char* name) {
  GameObject* o = s.findAny(name);
  return o ? o->getComponent<T>() : nullptr;
}

// The strings must match the object names given by the scene builders, odd spellings included.
// Renaming a widget on one side alone leaves its field null.
void widgets(Scene& s, MissionManager& mm) {
  using engine::Image;
  using engine::Text;
  mm.TaskObjectBse = s.findAny("TaskObjectBse");
  mm.TimeText = widget<Text>(s, "TimeText");
  mm.SpeedText = widget<Text>(s, "SpeedText");
  mm.MissionText = widget<Text>(s, "MissionText");
  mm.FPSText = widget<Text>(s, "FPSText");
  mm.PauseLevelText = widget<Text>(s, "PauseLevelText");
  mm.FireSlider = widget<engine::Slider>(s, "FireSlider");
  mm.HealthPercentText = widget<Text>(s, "HealthPercentText");
  mm.MirrorCamera = s.findAny("MirrorCamera");
  mm.HideControls = s.findAny("HideControls");
  mm.DelieverPanel = s.findAny("DelieverPanel");
  mm.DelieverProgressImage = widget<Image>(s, "DelieverProgressImage");
  mm.DelieverProgressText = widget<Text>(s, "DelieverProgressText");
  mm.PickText = widget<Text>(s, "PickText");
  mm.FailedTitleText = widget<Text>(s, "FailedTitleText");
  mm.FailedTitleText2 = widget<Text>(s, "FailedTitleText2");
  mm.FailedLineText = widget<Text>(s, "FailedLineText");
  mm.FailedLineText2 = widget<Text>(s, "FailedLineText2");
  mm.FailedLevelText = widget<Text>(s, "FailedLevelText");
  mm.FailedTimerText = widget<Text>(s, "FailedTimerText");
  mm.TimeOutBse = s.findAny("TimeOutBse");
  mm.CrashedBse = s.findAny("CrashedBse");
  mm.LevelFailAdPanel = s.findAny("LevelFailAdPanel");
  mm.CompleteHeadText = widget<Text>(s, "CompleteHeadText");
  mm.CompleteLevelText = widget<Text>(s, "CompleteLevelText");
  mm.CompleteCoinText = widget<Text>(s, "CompleteCoinText");
  mm.CompleteTimeText = widget<Text>(s, "CompleteTimeText");
  mm.CompleteBonusText = widget<Text>(s, "CompleteBonusText");
  mm.CompleteHealthText = widget<Text>(s, "CompleteHealthText");
  mm.CompleteTotalText = widget<Text>(s, "CompleteTotalText");
  mm.CompleteTotalRewardText = widget<Text>(s, "CompleteTotalRewardText");
  mm.LevelCompAdPanel = s.findAny("LevelCompAdPanel");
  mm.DoubleRewBtn = s.findAny("DoubleRewBtn");
  mm.EngineOnImage = widget<Image>(s, "EngineOnImage");
  mm.HandBreakImage = widget<Image>(s, "HandBreakImage");
  mm.SeatOnImage = widget<Image>(s, "SeatOnImage");
  // The gear is shown in two places: RaceUI and BrakeUI are the drive and reverse letters on the
  // speed card, GearDriveUI and GearBackUI the same pair on the cabin's gear button.
  mm.RaceUI = widget<Image>(s, "RaceUI");
  mm.GearDriveUI = widget<Image>(s, "GearDriveUI");
  mm.BrakeUI = widget<Image>(s, "BrakeUI");
  mm.GearBackUI = widget<Image>(s, "GearBackUI");
  mm.RacePrompt = s.findAny("RacePrompt");
  mm.HandBrackPrompt = s.findAny("HandBrackPrompt");
  mm.SeatPrompt = s.findAny("SeatPrompt");
  mm.TutorialPrompt = s.findAny("TutorialPrompt");
  mm.TutTurnOnIcon = widget<Image>(s, "TutTurnOnIcon");
  mm.tutText = widget<Text>(s, "tutText");
  mm.EngineBtnObj = s.findAny("EngineBtnObj");
  mm.MusicBtnObj = s.findAny("MusicBtnObj");
  mm.UIButtons = s.findComponent<engine::DrivingButtons>(true);
  wireCabinControls(s, mm);
}

void hooks(MissionManager& mm, VehicleManager& vm, GameManager* gm) {
  vm.mission.StartRacePrompt = [&mm] { mm.StartRacePrompt(); };
  vm.mission.setPlayerVehicle = [&mm](engine::Transform* ins, engine::RigidBody* rb, PartManager* parts) {
    mm.setPlayerVehicle(ins, rb, parts);
  };
  // The engine icon follows the engine of every vehicle.
  for (engine::VehicleController* c : vm.VehicleRef)
    if (c)
      c->onEngineIconChanged = [&mm](bool on) {
        // The field is read when the engine changes, not when the hook is set, so the image may be
        // looked up before or after this wiring.
        if (mm.EngineOnImage) mm.EngineOnImage->setEnabled(on);
      };
  // The vehicle hooks above are already in place by now; a scene without a shell only goes without
  // the ones below.
  if (!gm) return;
  gm->hooks.resetInput = [&mm] { mm.resetInput(); };
  gm->hooks.completeMissionUI = [&mm] { mm.CompleteMissionUI(); };
  gm->hooks.randomeHideObj = [&mm](bool show) { mm.RandomeHideObj(show); };
  // RaceButtonOn is read at the moment of the call, so the shell passes on the current gear state
  // and not the one at build time.
  gm->hooks.gearDriveActive = [&mm] { mm.GearDriveActive(mm.RaceButtonOn); };
  gm->hooks.setPauseLevelText = [&mm](const std::string& text) {
    if (mm.PauseLevelText) mm.PauseLevelText->text = text;
  };
}

void minimap(VehicleManager& vm, GameManager* gm) {
  if (!gm || !gm->MinimapObj) return;
  auto* map = gm->MinimapObj->getComponent<engine::Minimap>();
  // A minimap added here has neither the view image nor the radius that the driving view's builder
  // sets on its own.
  if (!map) map = &gm->MinimapObj->addComponent<engine::Minimap>();
  // The shell's screens may have set a follower that also gives the bus its arrow: keep it.
  if (!vm.onMinimapTarget) vm.onMinimapTarget = [map](GameObject* target) { map->follow(target); };
}
}  // namespace

MissionManager& createMissionManager(Scene& scene) {
  GameObject& o = scene.createObject("MissionManager");
  // The PassangerManager must share this object: buildPlayPassengers looks for it there and
  // returns without building anything if it is absent.
  o.addComponent<PassangerManager>();
  return o.addComponent<MissionManager>();
}

void buildPlayMission(Scene& scene, MissionManager& mm, const LevelTable& levels, const TownBuild& town,
                      VehicleManager& vm) {
  fillTables(scene, mm, levels, town);
  stopTemplate(mm, town);
  // Runs after stopTemplate, which sets the missionInfo it needs, and before freeModeStops, so
  // that the free stops are made from a template that already has its door and turned waiting
  // places.
  buildPlayPassengers(scene, mm, vm);
  freeModeStops(scene, mm, levels);
  hazards(town);
  vehicles(vm);
  widgets(scene, mm);
  // May be null; hooks and minimap both accept that.
  GameManager* gm = scene.findComponent<GameManager>(true);
  hooks(mm, vm, gm);
  minimap(vm, gm);
  wireRadio(scene, mm, vm);
}

}  // namespace scenes
