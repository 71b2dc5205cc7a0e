#pragma once
// The ad services' set-up for a run: the settings file data/ads.json (dataDir()), then the
// BUSRUN_ADS environment variable, into the engine's ad services and MyAppStart::appKey; and the
// console's `ads` command.

#include <string>

#include "engine/ads/ad_services.hpp"
#include "engine/console/console.hpp"

namespace scenes {

// The game's ad data from data/ads.json.
struct AdsData {
  std::string appKey;          // 8 hexadecimal digits
  engine::AdSettings network;  // how the simulated networks behave
  std::string consentTitle, consentText;

  // Reads `path`; false with `error` (file, field, what is wrong) on a missing file or a bad value.
  static bool load(const std::string& path, AdsData& out, std::string& error);
  // data/ads.json, loaded once (a bad file falls back to the built-in settings and is logged by
  // configureAds).
  static const AdsData& standard();
};

// Applies data/ads.json and then BUSRUN_ADS (`envValue`, null when unset) to `ads` and sets
// MyAppStart::appKey. False with `error` when either is bad; what was good is kept.
bool configureAds(engine::AdServices& ads, const char* envValue, std::string& error);

// Adds `ads` (the settings and counts), `ads mediation available|unavailable`,
// `ads video finished|skipped|failed|unavailable`, `ads duplicate-reward on|off` and
// `ads seconds N`.
void addAdsCommand(engine::Console& console, engine::AdServices& ads);

}  // namespace scenes
