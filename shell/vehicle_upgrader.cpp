/*
 * Turns the saved upgrade levels into prices, bar percentages and driving values. The preferences
 * hold the real levels; Vehicle is a copy that GetTextInfo refreshes and FillImage() draws from,
 * so GetTextInfo has to run first for the bars to be current. Level reads and writes reload TNum
 * from the preferences, and the key is built from it. A purchase runs from buy through setLevel to
 * GetTextInfo and FillImage, whereas SetVehicleConfig reads the levels directly and needs neither
 * Vehicle nor the widgets.
 */
#include "shell/vehicle_upgrader.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
constexpr int kMaxLevel = 3;
// Driving value added per level: drive torque, steering angle, brake torque.
constexpr int kEnginePerLevel = 500;
constexpr int kSteerPerLevel = 2;
constexpr int kBrakePerLevel = 500;

// Percentage added to a bar's base value at levels 0 to 3.
int percentFor(int base, int level) {
  // The additions are totals over the base, not steps to be summed: a base of 60 gives 60, 70, 75
  // and 78.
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

// Null for an index outside the list, which lets callers skip a vehicle that has no entry. The
// pointer is into the vector, so it ends with any resize.
template <typename T>
T* at(std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

std::string toText(const EnigneClass& v) { return engine::fmt("{0} {1} {2}", v.Enigne, v.Steer, v.Brake); }

VehicleUpgrader* VehicleUpgrader::instance = nullptr;

VehicleUpgrader::~VehicleUpgrader() {
  // Cleared only while it still points here: if another upgrader has already woken, its
  // registration must survive the destruction of this one.
  if (instance == this) instance = nullptr;
}

void VehicleUpgrader::awake() { instance = this; }

// Uses TNum as it stands, which is why level and setLevel reload it before asking for a key.
std::string VehicleUpgrader::key(Part part) const {
  const char* name = part == Part::Engine ? "engine" : part == Part::Steer ? "steer" : "brake";
  return prefkey::vehiclePart(TNum, name);
}

int VehicleUpgrader::level(Part part) {
  TNum = services().prefs().getInt(prefkey::kVehicleNumber);
  return services().prefs().getInt(key(part));
}

void VehicleUpgrader::setLevel(Part part, int value) {
  TNum = services().prefs().getInt(prefkey::kVehicleNumber);
  services().prefs().setInt(key(part), value);
}

int VehicleUpgrader::steer() { return level(Part::Steer); }
// These overloads hide Component::engine() within the class, so the code here reaches the
// preferences through services().
int VehicleUpgrader::engine() { return level(Part::Engine); }
int VehicleUpgrader::brake() { return level(Part::Brake); }
void VehicleUpgrader::steer(int value) { setLevel(Part::Steer, value); }
void VehicleUpgrader::engine(int value) { setLevel(Part::Engine, value); }
void VehicleUpgrader::brake(int value) { setLevel(Part::Brake, value); }

void VehicleUpgrader::buy(Part part) {
  const int current = level(part);
  // The last entry of caseMoney is never charged: with four entries, levels 0 to 2 can be raised
  // and level 3 stops here. The cast to int makes the limit -1 for an empty list instead of
  // wrapping round, so nothing is sold then.
  if (current >= static_cast<int>(caseMoney.size()) - 1) return;
  // A negative level (a damaged save) has no price either.
  if (current < 0) return;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const int price = caseMoney[static_cast<std::size_t>(current)];
  // Having exactly the price is enough: 500 coins pay for a step of 500 and leave 0.
  if (gm->coinval < price) return;
  gm->coinval -= price;
  gm->UpdateCoin(gm->coinval);
  setLevel(part, current + 1);
  // Reads the new level back, so the next price and the longer bar appear at once.
  GetTextInfo();
}

void VehicleUpgrader::EngineUp() { buy(Part::Engine); }
void VehicleUpgrader::SteerUp() { buy(Part::Steer); }
void VehicleUpgrader::BrakeUp() { buy(Part::Brake); }

void VehicleUpgrader::GetTextInfo() {
  TNum = services().prefs().getInt(prefkey::kVehicleNumber);
  EnigneClass* levels = at(Vehicle, TNum);
  // Without an entry for this vehicle, the texts and bars keep what they show.
  if (!levels) return;
  levels->Enigne = engine();
  levels->Steer = steer();
  levels->Brake = brake();
  auto price = [this](int lvl) -> std::string {
    if (lvl == kMaxLevel) return "DONE";
    // A level without a price also reads DONE, including a negative one, which buy refuses.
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
  // Both the base percentages and the levels are needed; if either is missing, the bars stay as
  // they are.
  if (!base || !levels) return;
  steer1 = percentFor(base->Steer, levels->Steer);
  engine1 = percentFor(base->Enigne, levels->Enigne);
  brake1 = percentFor(base->Brake, levels->Brake);
  FillImage(steer1, engine1, brake1);
}

void VehicleUpgrader::FillImage(int steerPercent, int enginePercent, int brakePercent) {
  auto show = [](engine::Text* text, engine::Image* bar, int percent) {
    // The text takes the whole percentage and the bar its hundredth: 78 gives "78%" and a fill of
    // 0.78.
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
    // The setters write to whichever vehicle is stored under this key, so the loop moves the key
    // through the garage to reach each one.
    prefs.setInt(prefkey::kVehicleNumber, i);
    engine(0);
    brake(0);
    steer(0);
  }
  // Without this the last vehicle of the loop would remain chosen. The value comes from the
  // garage, not from what the key held before.
  prefs.setInt(prefkey::kVehicleNumber, gm->currentVehicle);
}

void VehicleUpgrader::SetVehicleConfig() {
  const int vehicle = services().prefs().getInt(prefkey::kVehicleNumber);
  const EnigneClass* base = at(VehicleConfig, vehicle);
  if (!base) return;  // no base values for this vehicle: the defaults stay
  // Starts from the base each time, so repeated calls do not add up. A base of 4000 12 6000 with
  // engine 2, steering 3 and brakes 0 gives 5000, 18 and 6000.
  DefaultEngine = base->Enigne + kEnginePerLevel * drivingLevel(engine());
  DefaultSteer = base->Steer + kSteerPerLevel * drivingLevel(steer());
  DefaultBrake = base->Brake + kBrakePerLevel * drivingLevel(brake());
}

ENGINE_NAMES(VehicleUpgrader) {
  ENGINE_FIELD(DefaultSteer);
  ENGINE_FIELD(DefaultEngine);
  ENGINE_FIELD(DefaultBrake);
  ENGINE_FIELD(caseMoney);
  ENGINE_FIELD(VehicleConfig);
  ENGINE_FIELD(Vehicle);
  ENGINE_FIELD(VehiclePercent);
  ENGINE_FIELD(steer1);
  ENGINE_FIELD(engine1);
  ENGINE_FIELD(brake1);
  ENGINE_FIELD(TNum);
  ENGINE_FIELD(SteerMoneyText);
  ENGINE_FIELD(EngineMoneyText);
  ENGINE_FIELD(BrakeMoneyText);
  ENGINE_FIELD(SteerPercentText);
  ENGINE_FIELD(EnginePercentText);
  ENGINE_FIELD(BrakePercentText);
  ENGINE_FIELD(SteerImage);
  ENGINE_FIELD(EngineImage);
  ENGINE_FIELD(BrakeImage);
  // Computed through the getters, so a query reads the saved level rather than the copy in
  // Vehicle, and also reloads TNum.
  bind.computed("steer", [](VehicleUpgrader& self) { return engine::toText(self.steer()); });
  bind.computed("engine", [](VehicleUpgrader& self) { return engine::toText(self.engine()); });
  bind.computed("brake", [](VehicleUpgrader& self) { return engine::toText(self.brake()); });
  bind.computed("VehicleCount",
                [](VehicleUpgrader& self) { return engine::toText(static_cast<int>(self.VehicleConfig.size())); });
  ENGINE_OP(EngineUp);
  ENGINE_OP(SteerUp);
  ENGINE_OP(BrakeUp);
  ENGINE_OP(GetTextInfo);
  ENGINE_OP(LoadValue);
  ENGINE_OP(SetVehicleConfig);
  bind.op("FillImage", {0, 3},
          [](VehicleUpgrader& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
            if (a.empty()) return self.FillImage(), engine::NameTable::OpResult{};
            // The order is steer, engine, brake, unlike EnigneClass, which has the engine first.
            // Nothing is drawn unless all three parse.
            int s = 0, e = 0, b = 0;
            if (a.size() != 3 || !engine::parseArg(a[0], s) || !engine::parseArg(a[1], e) || !engine::parseArg(a[2], b))
              return {false, "FillImage takes nothing or three percentages (steer engine brake)"};
            return self.FillImage(s, e, b), engine::NameTable::OpResult{};
          });
}
