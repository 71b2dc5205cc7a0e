#include "shell/registration_manager.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"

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
const std::string* pick(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void RegistrationManager::start() {
  auto& prefs = engine().prefs();
  if (prefs.hasKey("drivname")) setText(ProfileName, prefs.getString("drivname"));
  GameManager* gm = GameManager::instance;
  if (gm && gm->ProfileImage && prefs.hasKey("ImgDrivNum"))
    if (const std::string* s = pick(DrivSpriteOption, prefs.getInt("ImgDrivNum"))) gm->ProfileImage->sprite = *s;
}

engine::GameObject* RegistrationManager::panel(int index) const {
  return index >= 0 && index < static_cast<int>(CompanyPanels.size()) ? CompanyPanels[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void RegistrationManager::ImageSelection() {
  auto& prefs = engine().prefs();
  if (!prefs.hasKey("regdone")) {
    CompanyPanel(1);
    setActive(HideClaim, true);
  }
  if (prefs.hasKey("comname")) {
    setText(MainCompName, prefs.getString("comname"));
    setText(FinalCompName, prefs.getString("comname"));
  } else {
    setText(FinalCompName, "Company Name Empty");
  }
  if (prefs.hasKey("drivname")) {
    const std::string name = prefs.getString("drivname");
    setText(MainDrivName, name);
    setText(FinalDrivName, name);
    setText(ProfileName, name);
  } else {
    setText(FinalDrivName, "Driver Name Empty");
  }
  if (prefs.hasKey("ImgCompNum")) SelectComImage(prefs.getInt("ImgCompNum"));
  for (std::size_t i = 0; i < CompImgOption.size(); ++i)
    if (const std::string* s = pick(CompSpriteOption, static_cast<int>(i))) setSprite(CompImgOption[i], *s);
  if (prefs.hasKey("ImgDrivNum")) SelectDrivImage(prefs.getInt("ImgDrivNum"));
  for (std::size_t i = 0; i < DrivImgOption.size(); ++i)
    if (const std::string* s = pick(DrivSpriteOption, static_cast<int>(i))) setSprite(DrivImgOption[i], *s);
}

std::string RegistrationManager::saveName(engine::InputField* field, const char* key) {
  auto& prefs = engine().prefs();
  if (field) {
    // Cut to 14 text units, but never inside a character: half a UTF-8 sequence or half a
    // surrogate pair would store text that cannot be shown or read back.
    const std::string cut = engine::truncateUtf8(field->text(), kNameUnits);
    if (cut != field->text()) field->setText(cut);
    prefs.setString(key, cut);
  }
  return prefs.getString(key);
}

void RegistrationManager::CompanyName() {
  const std::string name = saveName(EnterName, "comname");
  setText(MainCompName, name);
  setText(FinalCompName, name);
}

void RegistrationManager::DriverName() {
  const std::string name = saveName(EnterDrivName, "drivname");
  setText(MainDrivName, name);
  setText(FinalDrivName, name);
  setText(ProfileName, name);
}

void RegistrationManager::SelectComImage(int num) {
  const std::string* sprite = pick(CompSpriteOption, num);
  if (!sprite) return;  // not an offered picture
  setSprite(MainCompImg, *sprite);
  setSprite(FinalCompImg, *sprite);
  engine().prefs().setInt("ImgCompNum", num);
}

void RegistrationManager::SelectDrivImage(int num) {
  const std::string* sprite = pick(DrivSpriteOption, num);
  if (!sprite) return;
  setSprite(MainDrivImg, *sprite);
  setSprite(FinalDrivImg, *sprite);
  engine().prefs().setInt("ImgDrivNum", num);
  GameManager* gm = GameManager::instance;
  if (gm && gm->ProfileImage)
    if (const std::string* stored = pick(DrivSpriteOption, engine().prefs().getInt("ImgDrivNum")))
      gm->ProfileImage->sprite = *stored;
}

bool RegistrationManager::stepComplete(const char* nameKey, const char* imageKey, bool company) {
  auto& prefs = engine().prefs();
  if (!prefs.hasKey(nameKey) || prefs.getString(nameKey).empty()) {
    company ? Toast1Active() : Toast2Active();
    return false;
  }
  if (!prefs.hasKey(imageKey)) company ? SelectComImage(0) : SelectDrivImage(0);
  return true;
}

void RegistrationManager::CompanyPanel(int panelnum) {
  if (panelnum == 2 && !stepComplete("comname", "ImgCompNum", true)) return;
  if (panelnum == 3 && !stepComplete("drivname", "ImgDrivNum", false)) return;
  CompanyPanelActive(panelnum);
}

void RegistrationManager::CompanyPanelActive(int panelnum) {
  DeactivatePanel();
  setActive(panel(0), true);
  setActive(panel(panelnum), true);
  setActive(HideClaim, engine().prefs().getInt("regdone") != 1);
  for (engine::Tween* t : RegPanelAnimate)
    if (t) t->restart();
}

void RegistrationManager::CompanyPanelActive() {
  engine().prefs().setInt("regdone", 1);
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

void RegistrationManager::inspect(engine::NameTable& in) {
  in.field("EnterName", EnterName);
  in.field("EnterDrivName", EnterDrivName);
  in.field("MainCompName", MainCompName);
  in.field("MainDrivName", MainDrivName);
  in.field("FinalCompName", FinalCompName);
  in.field("FinalDrivName", FinalDrivName);
  in.field("ProfileName", ProfileName);
  in.field("MainCompImg", MainCompImg);
  in.field("MainDrivImg", MainDrivImg);
  in.field("FinalCompImg", FinalCompImg);
  in.field("FinalDrivImg", FinalDrivImg);
  in.field("CompSpriteOption", CompSpriteOption);
  in.field("DrivSpriteOption", DrivSpriteOption);
  in.field("CompImgOption", CompImgOption);
  in.field("DrivImgOption", DrivImgOption);
  in.field("CompanyPanels", CompanyPanels);
  in.field("RegPanelAnimate", RegPanelAnimate);
  in.field("HideClaim", HideClaim);
  in.field("Toast1", Toast1);
  in.field("Toast2", Toast2);
  in.op("ImageSelection", this, &RegistrationManager::ImageSelection);
  // The name fields' edit events pass the typed text along; the operations read the field itself.
  in.op("CompanyName",
        [this](const std::vector<std::string>&) { return CompanyName(), engine::NameTable::OpResult{}; });
  in.op("DriverName", [this](const std::vector<std::string>&) { return DriverName(), engine::NameTable::OpResult{}; });
  in.op("SelectComImage", this, &RegistrationManager::SelectComImage);
  in.op("SelectDrivImage", this, &RegistrationManager::SelectDrivImage);
  in.op("CompanyPanel", this, &RegistrationManager::CompanyPanel);
  // CompanyPanelActive(panelnum) shows a step; CompanyPanelActive() finishes the profile.
  in.op("CompanyPanelActive", [this](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    if (a.empty()) return CompanyPanelActive(), engine::NameTable::OpResult{};
    int n = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], n)) return {false, "CompanyPanelActive takes nothing or one step"};
    return CompanyPanelActive(n), engine::NameTable::OpResult{};
  });
  in.op("DeactivatePanel", this, &RegistrationManager::DeactivatePanel);
  in.op("Toast1Active", this, &RegistrationManager::Toast1Active);
  in.op("Toast2Active", this, &RegistrationManager::Toast2Active);
  in.op("ToastInActive", this, &RegistrationManager::ToastInActive);
}
