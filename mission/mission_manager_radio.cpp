// The radio panel and its track rows, the pause button, the banner, and the cabin's second
// source: the reversing beep, the door sound and the station announcements.
#include "engine/anim/animator.hpp"
#include "engine/assets/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/text_format.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_manager.hpp"
#include "shell/game_manager.hpp"

namespace {
void showImage(engine::Image* i, bool on) {
  if (i) i->setEnabled(on);
}
void setSprite(engine::Image* i, const std::string& sprite) {
  if (i) i->sprite = sprite;
}
void runAnimator(engine::Animator* a, bool on) {
  if (a) a->setEnabled(on);
}
bool playing(const engine::AudioSource* s) { return s && s->isPlaying(); }

template <typename T>
T* at(const std::vector<T*>& v, std::size_t i) {
  return i < v.size() ? v[i] : nullptr;
}
// Plays the source's current clip (on from where a pause left it), or pauses it.
void playOrPause(engine::AudioSource* s, bool isplay) {
  if (!s) return;
  if (!isplay)
    s->pause();
  else if (s->time() > 0)
    s->unPause();
  else
    s->play();
}
// A number from a button or the console that names no entry of a list of `size` is skipped.
bool inList(int n, std::size_t size) { return n >= 0 && static_cast<std::size_t>(n) < size; }
}  // namespace

void MissionManager::MusicActive() {
  isMusicActive = !isMusicActive;
  showImage(MusicOnImage, isMusicActive);
  if (MusicOnObject) MusicOnObject->setActive(isMusicActive);
  if (GameManager* gm = GameManager::instance) gm->DoAnimate(gm->MusicAnimate, true);
  // Closed, the icon stays lit while the music goes on.
  if (!isMusicActive) showImage(MusicOnImage, playing(RadioSource));
  showImage(RadioPlayImage, playing(RadioSource));
  // The panel stops the level clock and every timed routine; the music keeps playing.
  engine().time().setTimeScale(isMusicActive ? 0.0f : 1.0f);
}

void MissionManager::RadioPlayEvent(int num, bool active) {
  for (std::size_t i = 0; i < musicText.size(); ++i) {
    if (musicText[i] && i < RadioList.size() && RadioList[i]) musicText[i]->text = RadioList[i]->name;
    setSprite(at(PlayObj, i), PlayImage);
    setSprite(at(musicSelectImage, i), musicUnselectSprite);
    runAnimator(at(musicSelAnimator, i), false);
  }
  if (num < 0) return;
  const auto row = static_cast<std::size_t>(num);
  setSprite(at(PlayObj, row), active ? PauseImage : PlayImage);
  setSprite(at(musicSelectImage, row), active ? musicSelectSprite : musicUnselectSprite);
  runAnimator(at(musicSelAnimator, row), active);
  runAnimator(musicPlayAnimator, active);
}

void MissionManager::RadioPlayClip(int clipNum) {
  if (!inList(clipNum, RadioList.size())) return;
  currentClipNum = clipNum;
  AudioPlayClip(RadioSource, RadioList, clipNum);
  RadioPlayEvent(clipNum, playing(RadioSource));
}

void MissionManager::RadioPause() {
  isRadioPause = !playing(RadioSource);
  showImage(RadioPlayImage, isRadioPause);
  showImage(MusicOnImage, isRadioPause);
  RadioPlayClip(currentClipNum);
}

void MissionManager::RevercePlayClip(bool active) {
  AudioPlayClip(anouncementSource, ReversingClip, active);
  // The beep repeats until the pedal is released; the source stays looping afterwards.
  if (anouncementSource) anouncementSource->loop = true;
}

void MissionManager::DoorPlayClip(bool active) { AudioPlayClip(anouncementSource, DoorOpneClip, active); }

void MissionManager::AnouncePlayClip(int clipNum) { AudioPlayClip(anouncementSource, anouncementList, clipNum, true); }

void MissionManager::RadioPlay(bool isplay) { playOrPause(RadioSource, isplay); }

void MissionManager::AnouncemnetPlay(bool isplay) { playOrPause(anouncementSource, isplay); }

void MissionManager::AudioPlayClip(engine::AudioSource* source, const std::vector<Clip>& list, int n) {
  if (!source || !inList(n, list.size())) return;
  bool play = true;
  if (source->clip == list[static_cast<std::size_t>(n)]) play = !source->isPlaying();
  AudioPlayClip(source, list, n, play);
}

void MissionManager::AudioPlayClip(engine::AudioSource* source, const std::vector<Clip>& list, int n, bool active) {
  if (!source || !inList(n, list.size())) return;
  const Clip& clip = list[static_cast<std::size_t>(n)];
  AudioPlayClip(source, clip, active);
  // Every start and every stop writes the banner afresh, with a newly drawn lead-in.
  const int k = engine().random().range(0, static_cast<int>(AnouncTextlist.size()));
  const std::string lead = inList(k, AnouncTextlist.size()) ? AnouncTextlist[static_cast<std::size_t>(k)] : "";
  const std::string line = engine::fmt("{0} {1}", lead, clip ? clip->name : std::string());
  if (AnouncementText) AnouncementText->text = line;
  if (GameManager* gm = GameManager::instance) gm->DoAnimate(gm->AnounceAnimate, active);
  if (MusicTitleText) MusicTitleText->text = AnouncementText ? AnouncementText->text : line;
}

void MissionManager::AudioPlayClip(engine::AudioSource* source, const Clip& clip, bool active) {
  if (!source) return;
  source->clip = clip;
  if (active)
    source->play();
  else
    source->stop();
}
