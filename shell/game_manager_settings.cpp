// GameManager: sound, control scheme, quality marks, the rating prompt, feedback mail and links.
#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
void enable(engine::Image* img, bool on) {
  if (img) img->setEnabled(on);
}
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void GameManager::SetSound(bool on) {
  enable(soundOn, on);
  enable(soundOff, !on);
  if (on) {
    if (!GamePauseState) engine().audio().setMasterVolume(1);
    engine().prefs().setFloat(prefkey::kSound, 1.0f);
  } else {
    engine().audio().setMasterVolume(0);
    engine().prefs().setFloat(prefkey::kSound, 0.0f);
  }
}

void GameManager::SetSound() {
  if (!SoundSlider) return;
  const float v = SoundSlider->value();
  engine().audio().setMasterVolume(v);
  engine().prefs().setFloat(prefkey::kSound, v);
}

void GameManager::SetControls(int num) {
  engine().prefs().setInt(prefkey::kControls, num);
  GetControlUI(num);
}

void GameManager::GetControlUI(int num) {
  enable(SteerControlImage, false);
  enable(KeyControlImage, false);
  enable(AccelControlImage, false);
  if (num == 1) enable(SteerControlImage, true);
  if (num == 2) enable(KeyControlImage, true);
  if (num == 3) enable(AccelControlImage, true);
  if (SceneName == GameScene::play && hooks.gearDriveActive) hooks.gearDriveActive();
}

void GameManager::QualityImageActive(int num) {
  for (engine::Image* img : QualtiyImage)
    if (img) img->sprite = QualtiyOffImage;
  if (num >= 0 && num < static_cast<int>(QualtiyImage.size()) && QualtiyImage[static_cast<std::size_t>(num)])
    QualtiyImage[static_cast<std::size_t>(num)]->sprite = QualtiyOnImage;
}

void GameManager::RatePrompt(bool active) {
  if (active) {
    setActive(RatingPrompt, true);
    return;
  }
  auto& prefs = engine().prefs();
  prefs.setInt(prefkey::kRatingDone, 1);
  const int stars = prefs.getInt(prefkey::kRateStar);
  if (stars < 1) return;
  if (stars <= 3) {
    setActive(RatingThankPrompt, true);
    SendEmail();
  } else {
    OpenUrl("market://details?id=" + engine().app().packageId());
  }
  setActive(RatingPrompt, false);
}

void GameManager::RateStarActive(int star) {
  engine().prefs().setInt(prefkey::kRateStar, star);
  if (RatingBtn) RatingBtn->interactable = true;
  for (int i = 0; i < static_cast<int>(RateStar.size()); ++i)
    if (engine::Image* img = RateStar[static_cast<std::size_t>(i)])
      img->sprite = i < star ? selectedStar : unselectStar;
}

void GameManager::SendEmail() {
  subjectMsg = engine::fmt("User Feedback on {0} Star", engine().prefs().getInt(prefkey::kRateStar));
  subject = MyEscapeURL(subjectMsg);
  body = MyEscapeURL("");
  OpenUrl("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

std::string GameManager::MyEscapeURL(const std::string& text) {
  // Escaping writes a space as "+" in form encoding; mail clients want "%20". A "+" of the text
  // itself is escaped as %2B first, so only spaces end up as %20.
  std::string escaped = engine::escapeUrl(text);
  std::string out;
  out.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '+') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

void GameManager::MoreGames() { OpenUrl(MoreGameUrl); }
void GameManager::PrivacyInfo() { OpenUrl(PrivacyUrl); }
void GameManager::ExitAds() { OpenUrl(ExitAdUrl); }

void GameManager::OpenUrl(const std::string& url) {
  // The engine hands the link to the desktop's opener directly, never through a shell.
  if (url.empty()) return;
  engine().app().openUrl(url);
}

void GameManager::ResetAll() {
  engine().prefs().deleteAll();
  // The screens still show the erased progress; the Home scene starts again from the empty save.
  scenes().loadScene(static_cast<int>(GameScene::Home));
}
