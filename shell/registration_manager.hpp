#pragma once
// The company and driver profile of the Home scene: names and pictures entered step by step
// (company, driver, summary), saved at once, and shown on the Home screen.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Image;
class InputField;
class Text;
class Tween;
}  // namespace engine

class RegistrationManager : public engine::Component {
  ENGINE_COMPONENT(RegistrationManager)
 public:
  // Longest saved name, in 16-bit text units; a character is never cut in half.
  static constexpr int kNameUnits = 14;

  engine::InputField* EnterName = nullptr;      // company name field
  engine::InputField* EnterDrivName = nullptr;  // driver name field
  engine::Text* MainCompName = nullptr;
  engine::Text* MainDrivName = nullptr;
  engine::Text* FinalCompName = nullptr;
  engine::Text* FinalDrivName = nullptr;
  engine::Text* ProfileName = nullptr;  // the driver name on the Home screen
  engine::Image* MainCompImg = nullptr;
  engine::Image* MainDrivImg = nullptr;
  engine::Image* FinalCompImg = nullptr;
  engine::Image* FinalDrivImg = nullptr;
  std::vector<std::string> CompSpriteOption;  // offered company pictures (sprite names)
  std::vector<std::string> DrivSpriteOption;  // offered driver pictures (sprite names)
  std::vector<engine::Image*> CompImgOption;  // option buttons' images
  std::vector<engine::Image*> DrivImgOption;
  std::vector<engine::GameObject*> CompanyPanels;  // 0 frame, 1 company, 2 driver, 3 summary
  std::vector<engine::Tween*> RegPanelAnimate;     // restarted whenever a step shows
  engine::GameObject* HideClaim = nullptr;         // shown while the profile is not complete
  engine::GameObject* Toast1 = nullptr;            // "enter a company name" notice
  engine::GameObject* Toast2 = nullptr;            // "enter a driver name" notice

  // Fills the panels from the saved profile; opens step 1 on a first visit.
  void ImageSelection();
  // Cuts, saves and shows the company / driver name from its field.
  void CompanyName();
  void DriverName();
  // Chooses a company / driver picture by index.
  void SelectComImage(int num);
  void SelectDrivImage(int num);
  // Goes to step panelnum, checking that the step before has a saved name.
  void CompanyPanel(int panelnum);
  // Shows step panelnum.
  void CompanyPanelActive(int panelnum);
  // Completes the profile.
  void CompanyPanelActive();
  // Hides every profile panel.
  void DeactivatePanel();
  // Shows a notice for 1.5 s.
  void Toast1Active();
  void Toast2Active();
  // Hides both notices.
  void ToastInActive();

  // Shows the saved driver name and picture on the Home screen from the first frame.
  void start() override;
  ENGINE_NAMED(RegistrationManager);

 private:
  // Leaves a step: true when its name is saved (choosing picture 0 when none was chosen).
  bool stepComplete(const char* nameKey, const char* imageKey, bool company);
  void showToast(engine::GameObject* toast);
  std::string saveName(engine::InputField* field, const char* key);
  engine::GameObject* panel(int index) const;
};
