#pragma once
// How the simulated ad services behave: whether the mediation network has a video, what the
// video network's rewarded placement does, whether the mediation network reports a reward twice,
// and how long a video plays. Set from the settings file, the BUSRUN_ADS environment variable and
// the console (`ads video skipped`).

#include <string>

namespace engine {

// How a shown video ended, as the video network reports it.
enum class AdResult { Failed, Skipped, Finished };

// "failed", "skipped" or "finished".
const char* adResultName(AdResult result);

struct AdSettings {
  bool mediationAvailable = false;            // the mediation network has a rewarded video to show
  bool videoReady = true;                     // the video network's rewarded placement is ready
  AdResult videoResult = AdResult::Finished;  // how a video network video ends when nobody closes it
  bool duplicateReward = false;               // the mediation network reports each reward twice
  double videoSeconds = 5;                    // real seconds a video plays, (0, 120]

  // Applies one setting: "mediation available|unavailable", "video finished|skipped|failed|
  // unavailable", "duplicate-reward on|off", "seconds N". False, with `error` set and nothing
  // changed, on an unknown name or value.
  bool apply(const std::string& name, const std::string& value, std::string& error);
  // Applies "name=value" pairs separated by commas or spaces (the BUSRUN_ADS form); stops at the
  // first bad pair, keeping the ones before it.
  bool applyList(const std::string& text, std::string& error);
  // "mediation unavailable, video finished, duplicate-reward off, seconds 5".
  std::string describe() const;
};

}  // namespace engine
