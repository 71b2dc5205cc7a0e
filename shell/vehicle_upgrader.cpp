#include "shell/vehicle_upgrader.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_manager.hpp"

namespace {
constexpr int kMaxLevel = 3;
// Driving value added per level: drive torque, steering angle, brake torque.
constexpr int kEnginePerLevel = 500;
constexpr int kSteerPerLevel = 2;
constexpr int kBrakePerLevel = 500;

// Percentage added to a bar's base value at levels 0 to 3.
int percentFor(int base, int level) {
  switch (level) {
    case 0:
      return base;
    case 1:
      return base + 10;
    case 2:
      return base + 15;
    case 3:
      return base + 18;
    default:
      return level;  // a level outside 0..3 shows the level itself
  }
}
// A stored level outside 0..3 counts as level 0 for the driving values.
int drivingLevel(int level) { return level >= 0 && level <= kMaxLevel ? level : 0; }

template <typename T>
T* at(std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

std::string toText(const EnigneClass& v) { return engine::fmt("{0} {1} {2}", v.Enigne, v.Steer, v.Brake); }

VehicleUpgrader* VehicleUpgrader::instance = nullptr;

VehicleUpgrader::~VehicleUpgrader() {
  if (instance == this) instance = nullptr;
}

void VehicleUpgrader::awake() { instance = this; }

std::string VehicleUpgrader::key(Part part) const {
  const char* name = part == Part::Engine ? "engine" : part == Part::Steer ? "steer" : "brake";
  return engine::fmt("vehicle{0}{1}", TNum, name);
}

int VehicleUpgrader::level(Part part) {
  TNum = services().prefs().getInt("vehiclenumber");
  return services().prefs().getInt(key(part));
}

void VehicleUpgrader::setLevel(Part part, int value) {
  TNum = services().prefs().getInt("vehiclenumber");
  services().prefs().setInt(key(part), value);
}

int VehicleUpgrader::steer() { return level(Part::Steer); }
int VehicleUpgrader::engine() { return level(Part::Engine); }
int VehicleUpgrader::brake() { return level(Part::Brake); }
void VehicleUpgrader::steer(int value) { setLevel(Part::Steer, value); }
void VehicleUpgrader::engine(int value) { setLevel(Part::Engine, value); }
void VehicleUpgrader::brake(int value) { setLevel(Part::Brake, value); }

void VehicleUpgrader::buy(Part part) {
  const int current = level(part);
  if (current >= static_cast<int>(caseMoney.size()) - 1) return;
  // A negative level (a damaged save) has no price either.
  if (current < 0) return;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const int price = caseMoney[static_cast<std::size_t>(current)];
  if (gm->coinval < price) return;
  gm->coinval -= price;
  gm->UpdateCoin(gm->coinval);
  setLevel(part, current + 1);
  GetTextInfo();
}

void VehicleUpgrader::EngineUp() { buy(Part::Engine); }
void VehicleUpgrader::SteerUp() { buy(Part::Steer); }
void VehicleUpgrader::BrakeUp() { buy(Part::Brake); }

void VehicleUpgrader::GetTextInfo() {
  TNum = services().prefs().getInt("vehiclenumber");
  EnigneClass* levels = at(Vehicle, TNum);
  if (!levels) return;
  levels->Enigne = engine();
  levels->Steer = steer();
  levels->Brake = brake();
  auto price = [this](int lvl) -> std::string {
    if (lvl == kMaxLevel) return "DONE";
    if (lvl < 0 || lvl >= static_cast<int>(caseMoney.size())) return "DONE";
    return engine::fmt("{0}", caseMoney[static_cast<std::size_t>(lvl)]);
  };
  if (SteerMoneyText) SteerMoneyText->text = price(levels->Steer);
  if (EngineMoneyText) EngineMoneyText->text = price(levels->Enigne);
  if (BrakeMoneyText) BrakeMoneyText->text = price(levels->Brake);
  FillImage();
}

void VehicleUpgrader::FillImage() {
  const EnigneClass* base = at(VehiclePercent, TNum);
  const EnigneClass* levels = at(Vehicle, TNum);
  if (!base || !levels) return;
  steer1 = percentFor(base->Steer, levels->Steer);
  engine1 = percentFor(base->Enigne, levels->Enigne);
  brake1 = percentFor(base->Brake, levels->Brake);
  FillImage(steer1, engine1, brake1);
}

void VehicleUpgrader::FillImage(int steerPercent, int enginePercent, int brakePercent) {
  auto show = [](engine::Text* text, engine::Image* bar, int percent) {
    if (text) text->text = engine::fmt("{0}%", percent);
    if (bar) bar->setFillAmount(static_cast<float>(percent) / 100.0f);
  };
  show(SteerPercentText, SteerImage, steerPercent);
  show(EnginePercentText, EngineImage, enginePercent);
  show(BrakePercentText, BrakeImage, brakePercent);
}

void VehicleUpgrader::LoadValue() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  auto& prefs = services().prefs();
  for (int i = 0; i < static_cast<int>(gm->Vehicles.size()); ++i) {
    prefs.setInt("vehiclenumber", i);
    engine(0);
    brake(0);
    steer(0);
  }
  prefs.setInt("vehiclenumber", gm->currentVehicle);
}

void VehicleUpgrader::SetVehicleConfig() {
  const int vehicle = services().prefs().getInt("vehiclenumber");
  const EnigneClass* base = at(VehicleConfig, vehicle);
  if (!base) return;  // no base values for this vehicle: the defaults stay
  DefaultEngine = base->Enigne + kEnginePerLevel * drivingLevel(engine());
  DefaultSteer = base->Steer + kSteerPerLevel * drivingLevel(steer());
  DefaultBrake = base->Brake + kBrakePerLevel * drivingLevel(brake());
}

void VehicleUpgrader::inspect(engine::NameTable& in) {
  in.field("DefaultSteer", DefaultSteer);
  in.field("DefaultEngine", DefaultEngine);
  in.field("DefaultBrake", DefaultBrake);
  in.field("caseMoney", caseMoney);
  in.field("VehicleConfig", VehicleConfig);
  in.field("Vehicle", Vehicle);
  in.field("VehiclePercent", VehiclePercent);
  in.field("steer1", steer1);
  in.field("engine1", engine1);
  in.field("brake1", brake1);
  in.field("TNum", TNum);
  in.field("SteerMoneyText", SteerMoneyText);
  in.field("EngineMoneyText", EngineMoneyText);
  in.field("BrakeMoneyText", BrakeMoneyText);
  in.field("SteerPercentText", SteerPercentText);
  in.field("EnginePercentText", EnginePercentText);
  in.field("BrakePercentText", BrakePercentText);
  in.field("SteerImage", SteerImage);
  in.field("EngineImage", EngineImage);
  in.field("BrakeImage", BrakeImage);
  in.computed("steer", [this] { return engine::toText(steer()); });
  in.computed("engine", [this] { return engine::toText(engine()); });
  in.computed("brake", [this] { return engine::toText(brake()); });
  in.computed("VehicleCount", [this] { return engine::toText(static_cast<int>(VehicleConfig.size())); });
  in.op("EngineUp", this, &VehicleUpgrader::EngineUp);
  in.op("SteerUp", this, &VehicleUpgrader::SteerUp);
  in.op("BrakeUp", this, &VehicleUpgrader::BrakeUp);
  in.op("GetTextInfo", this, &VehicleUpgrader::GetTextInfo);
  in.op("LoadValue", this, &VehicleUpgrader::LoadValue);
  in.op("SetVehicleConfig", this, &VehicleUpgrader::SetVehicleConfig);
  in.op("FillImage", [this](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    if (a.empty()) return FillImage(), engine::NameTable::OpResult{};
    int s = 0, e = 0, b = 0;
    if (a.size() != 3 || !engine::parseArg(a[0], s) || !engine::parseArg(a[1], e) || !engine::parseArg(a[2], b))
      return {false, "FillImage takes nothing or three percentages (steer engine brake)"};
    return FillImage(s, e, b), engine::NameTable::OpResult{};
  });
}
