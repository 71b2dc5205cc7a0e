/*
 * Runs the profile steps on top of the saved preferences, which are what the steps share. The name
 * and picture handlers save their value at once and copy it to the widgets; CompanyPanel then
 * looks at those saved values before it lets CompanyPanelActive(int) swap the panels.
 * CompanyPanelActive() ends the flow by setting kRegDone, while start and ImageSelection read the
 * same keys back to fill the widgets again. Widgets, panels and notices may be null, and the small
 * helpers below skip those.
 */
#include "shell/registration_manager.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
constexpr double kToastSeconds = 1.5;

void setText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setSprite(engine::Image* img, const std::string& s) {
  if (img) img->sprite = s;
}
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
// Null for an index outside the list, so a saved picture number that does not fit the list is
// ignored. The pointer refers into the list itself and must not be kept across a change to it.
const std::string* pick(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

// Restores only the driver's name and picture on the Home screen; the panels are filled by
// ImageSelection.
void RegistrationManager::start() {
  auto& prefs = engine().prefs();
  if (prefs.hasKey(prefkey::kDrivName)) setText(ProfileName, prefs.getString(prefkey::kDrivName));
  GameManager* gm = GameManager::instance;
  if (gm && gm->ProfileImage && prefs.hasKey(prefkey::kImgDrivNum))
    if (const std::string* s = pick(DrivSpriteOption, prefs.getInt(prefkey::kImgDrivNum)))
      gm->ProfileImage->sprite = *s;
}

// Null for a step without a panel, which setActive ignores: CompanyPanelActive(9) with four panels
// shows just the frame.
engine::GameObject* RegistrationManager::panel(int index) const {
  return index >= 0 && index < static_cast<int>(CompanyPanels.size()) ? CompanyPanels[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void RegistrationManager::ImageSelection() {
  auto& prefs = engine().prefs();
  // This class writes kRegDone only on finishing, so a profile left half way opens at step 1
  // again, with the names and pictures saved so far filled in below.
  if (!prefs.hasKey(prefkey::kRegDone)) {
    CompanyPanel(1);
    setActive(HideClaim, true);
  }
  if (prefs.hasKey(prefkey::kComName)) {
    setText(MainCompName, prefs.getString(prefkey::kComName));
    setText(FinalCompName, prefs.getString(prefkey::kComName));
  } else {
    // With nothing saved, only the summary text gets a placeholder; MainCompName keeps the text it
    // has.
    setText(FinalCompName, "Company Name Empty");
  }
  if (prefs.hasKey(prefkey::kDrivName)) {
    const std::string name = prefs.getString(prefkey::kDrivName);
    setText(MainDrivName, name);
    setText(FinalDrivName, name);
    setText(ProfileName, name);
  } else {
    setText(FinalDrivName, "Driver Name Empty");
  }
  // Uses the same path as a tap on a picture, so the number is also written back; one outside the
  // list changes nothing.
  if (prefs.hasKey(prefkey::kImgCompNum)) SelectComImage(prefs.getInt(prefkey::kImgCompNum));
  // Buttons and sprite names pair up by index. A button beyond the end of the sprite list keeps
  // its image.
  for (std::size_t i = 0; i < CompImgOption.size(); ++i)
    if (const std::string* s = pick(CompSpriteOption, static_cast<int>(i))) setSprite(CompImgOption[i], *s);
  if (prefs.hasKey(prefkey::kImgDrivNum)) SelectDrivImage(prefs.getInt(prefkey::kImgDrivNum));
  for (std::size_t i = 0; i < DrivImgOption.size(); ++i)
    if (const std::string* s = pick(DrivSpriteOption, static_cast<int>(i))) setSprite(DrivImgOption[i], *s);
}

// Returns the name as read back from the preferences, so without a field the callers show the name
// saved earlier.
std::string RegistrationManager::saveName(engine::InputField* field, const char* key) {
  auto& prefs = engine().prefs();
  if (field) {
    // Cut to 14 text units, but never inside a character: half a UTF-8 sequence or half a
    // surrogate pair would store text that cannot be shown or read back.
    const std::string cut = engine::truncateUtf8(field->text(), kNameUnits);
    // Puts the shortened name back so the field matches what is stored: 20 plain letters become
    // the first 14.
    if (cut != field->text()) field->setText(cut);
    prefs.setString(key, cut);
  }
  return prefs.getString(key);
}

// An empty name is saved too; stepComplete is what later refuses to go on with it.
void RegistrationManager::CompanyName() {
  const std::string name = saveName(EnterName, prefkey::kComName);
  setText(MainCompName, name);
  setText(FinalCompName, name);
}

void RegistrationManager::DriverName() {
  const std::string name = saveName(EnterDrivName, prefkey::kDrivName);
  setText(MainDrivName, name);
  setText(FinalDrivName, name);
  setText(ProfileName, name);
}

void RegistrationManager::SelectComImage(int num) {
  const std::string* sprite = pick(CompSpriteOption, num);
  if (!sprite) return;  // not an offered picture
  setSprite(MainCompImg, *sprite);
  setSprite(FinalCompImg, *sprite);
  engine().prefs().setInt(prefkey::kImgCompNum, num);
}

void RegistrationManager::SelectDrivImage(int num) {
  const std::string* sprite = pick(DrivSpriteOption, num);
  if (!sprite) return;
  setSprite(MainDrivImg, *sprite);
  setSprite(FinalDrivImg, *sprite);
  engine().prefs().setInt(prefkey::kImgDrivNum, num);
  GameManager* gm = GameManager::instance;
  if (gm && gm->ProfileImage)
    if (const std::string* stored = pick(DrivSpriteOption, engine().prefs().getInt(prefkey::kImgDrivNum)))
      gm->ProfileImage->sprite = *stored;
}

// The company flag chooses both the notice and the default picture, so it has to agree with the
// two keys passed in. A name that is saved but empty counts as missing.
bool RegistrationManager::stepComplete(const char* nameKey, const char* imageKey, bool company) {
  auto& prefs = engine().prefs();
  if (!prefs.hasKey(nameKey) || prefs.getString(nameKey).empty()) {
    company ? Toast1Active() : Toast2Active();
    return false;
  }
  // A missing picture does not hold the player back: picture 0 is chosen and saved through the
  // normal selection. If the sprite list is empty nothing is saved, and the step still counts as
  // complete.
  if (!prefs.hasKey(imageKey)) company ? SelectComImage(0) : SelectDrivImage(0);
  return true;
}

// Only the step directly before is checked: 2 needs the company name, 3 the driver name. Other
// numbers, such as going back to 1, pass unchecked.
void RegistrationManager::CompanyPanel(int panelnum) {
  if (panelnum == 2 && !stepComplete(prefkey::kComName, prefkey::kImgCompNum, true)) return;
  if (panelnum == 3 && !stepComplete(prefkey::kDrivName, prefkey::kImgDrivNum, false)) return;
  CompanyPanelActive(panelnum);
}

void RegistrationManager::CompanyPanelActive(int panelnum) {
  // The open step is not remembered anywhere, so all panels go off before the frame and the wanted
  // step go on.
  DeactivatePanel();
  setActive(panel(0), true);
  setActive(panel(panelnum), true);
  setActive(HideClaim, engine().prefs().getInt(prefkey::kRegDone) != 1);
  for (engine::Tween* t : RegPanelAnimate)
    if (t) t->restart();
}

void RegistrationManager::CompanyPanelActive() {
  // ImageSelection tests only that this key exists, CompanyPanelActive(int) that it equals 1;
  // writing 1 satisfies both.
  engine().prefs().setInt(prefkey::kRegDone, 1);
  setActive(HideClaim, false);
  DeactivatePanel();
}

void RegistrationManager::DeactivatePanel() {
  for (engine::GameObject* p : CompanyPanels) setActive(p, false);
}

void RegistrationManager::showToast(engine::GameObject* toast) {
  setActive(toast, true);
  // A second notice schedules a second hide; the first one hides both early.
  invoke("ToastInActive", kToastSeconds, [this] { ToastInActive(); });
}

void RegistrationManager::Toast1Active() { showToast(Toast1); }
void RegistrationManager::Toast2Active() { showToast(Toast2); }

void RegistrationManager::ToastInActive() {
  setActive(Toast1, false);
  setActive(Toast2, false);
}

ENGINE_NAMES(RegistrationManager) {
  ENGINE_FIELD(EnterName);
  ENGINE_FIELD(EnterDrivName);
  ENGINE_FIELD(MainCompName);
  ENGINE_FIELD(MainDrivName);
  ENGINE_FIELD(FinalCompName);
  ENGINE_FIELD(FinalDrivName);
  ENGINE_FIELD(ProfileName);
  ENGINE_FIELD(MainCompImg);
  ENGINE_FIELD(MainDrivImg);
  ENGINE_FIELD(FinalCompImg);
  ENGINE_FIELD(FinalDrivImg);
  ENGINE_FIELD(CompSpriteOption);
  ENGINE_FIELD(DrivSpriteOption);
  ENGINE_FIELD(CompImgOption);
  ENGINE_FIELD(DrivImgOption);
  ENGINE_FIELD(CompanyPanels);
  ENGINE_FIELD(RegPanelAnimate);
  ENGINE_FIELD(HideClaim);
  ENGINE_FIELD(Toast1);
  ENGINE_FIELD(Toast2);
  ENGINE_OP(ImageSelection);
  // The name fields' edit events pass the typed text along; the operations read the field itself.
  bind.op("CompanyName", {0, 1}, [](RegistrationManager& self, const engine::NameTable::Args&) {
    // The comma runs the void call first, then yields a default OpResult as the returned value.
    return self.CompanyName(), engine::NameTable::OpResult{};
  });
  bind.op("DriverName", {0, 1}, [](RegistrationManager& self, const engine::NameTable::Args&) {
    return self.DriverName(), engine::NameTable::OpResult{};
  });
  ENGINE_OP(SelectComImage);
  ENGINE_OP(SelectDrivImage);
  ENGINE_OP(CompanyPanel);
  // CompanyPanelActive(panelnum) shows a step; CompanyPanelActive() finishes the profile.
  bind.op("CompanyPanelActive", {0, 1},
          [](RegistrationManager& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
            if (a.empty()) return self.CompanyPanelActive(), engine::NameTable::OpResult{};
            int n = 0;
            // Text that does not parse as a number is answered with the error before any panel
            // changes.
            if (a.size() != 1 || !engine::parseArg(a[0], n))
              return {false, "CompanyPanelActive takes nothing or one step"};
            return self.CompanyPanelActive(n), engine::NameTable::OpResult{};
          });
  ENGINE_OP(DeactivatePanel);
  ENGINE_OP(Toast1Active);
  ENGINE_OP(Toast2Active);
  ENGINE_OP(ToastInActive);
}
