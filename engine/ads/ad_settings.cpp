/*
 * Turns short text settings into the fields that steer the simulated ads, and turns those fields
 * back into one line of text. applyList cuts a longer text into name=value pairs and hands them to
 * apply, which checks a value before it writes a field. The names from adResultName serve both
 * directions, so the video result that describe prints is also a word that apply accepts.
 */
#include "engine/ads/ad_settings.hpp"

#include <cmath>
#include <sstream>

#include "engine/core/text_format.hpp"

namespace engine {

namespace {
constexpr double kMaxSeconds = 120;

bool onOff(const std::string& value, bool& out) {
  if (value != "on" && value != "off") return false;
  out = value == "on";
  return true;
}

// The whole text must be one number: "5" passes, while "5s" and "5 " leave characters unread and
// fail the end-of-text test. `out` is written last, so a refused value leaves the old duration.
bool parseSeconds(const std::string& value, double& out) {
  std::istringstream in(value);
  double v = 0;
  if (!(in >> v) || !in.eof() || !std::isfinite(v) || v <= 0 || v > kMaxSeconds) return false;
  out = v;
  return true;
}
}  // namespace

const char* adResultName(AdResult result) {
  switch (result) {
    case AdResult::Failed:
      return "failed";
    case AdResult::Skipped:
      return "skipped";
    case AdResult::Finished:
      return "finished";
  }
  return "failed";
}

bool AdSettings::apply(const std::string& name, const std::string& value, std::string& error) {
  bool ok = false;
  if (name == "mediation") {
    ok = value == "available" || value == "unavailable";
    if (ok) mediationAvailable = value == "available";
  } else if (name == "video") {
    if (value == "unavailable") {
      videoReady = false;
      ok = true;
    }
    for (AdResult r : {AdResult::Failed, AdResult::Skipped, AdResult::Finished})
      if (value == adResultName(r)) {
        videoReady = true;
        videoResult = r;
        ok = true;
      }
  } else if (name == "duplicate-reward") {
    ok = onOff(value, duplicateReward);
  } else if (name == "seconds") {
    ok = parseSeconds(value, videoSeconds);
  } else {
    error = "unknown ad setting \"" + name + "\" (mediation, video, duplicate-reward, seconds)";
    return false;
  }
  if (!ok) error = "bad value \"" + value + "\" for ad setting " + name;
  return ok;
}

bool AdSettings::applyList(const std::string& text, std::string& error) {
  std::string item;
  std::istringstream in(text);
  // Spaces split first and commas second, so "seconds = 5" fails at "seconds", which has no equals
  // sign.
  while (in >> item) {
    std::istringstream parts(item);
    std::string pair;
    while (std::getline(parts, pair, ',')) {
      if (pair.empty()) continue;
      const auto eq = pair.find('=');
      if (eq == std::string::npos) {
        error = "ad setting \"" + pair + "\" needs the form name=value";
        return false;
      }
      // Only the first equals sign splits, so "a=b=c" gives the value "b=c".
      if (!apply(pair.substr(0, eq), pair.substr(eq + 1), error)) return false;
    }
  }
  return true;
}

std::string AdSettings::describe() const {
  return std::string("mediation ") + (mediationAvailable ? "available" : "unavailable") + ", video " +
         (videoReady ? adResultName(videoResult) : "unavailable") + ", duplicate-reward " +
         (duplicateReward ? "on" : "off") + ", seconds " + formatFloat(videoSeconds);
}

}  // namespace engine
