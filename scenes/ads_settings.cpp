/*
 * Turns the JSON settings file into AdsData and passes the values on to the ad services. Network
 * settings from the file, the environment and the console all go through the same AdSettings
 * parser, so they share one set of names and values. Errors travel back as text, and each level
 * puts its own context in front.
 */
#include "scenes/ads_settings.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/my_app_start.hpp"
#include "engine/ads/mediation_network.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace scenes {

namespace {
using nlohmann::json;

// One text or number setting of the file into `settings`, under the console's name for it.
bool readSetting(const json& root, const char* field, const char* name, engine::AdSettings& settings,
                 std::string& error) {
  // An absent field is no error; the setting keeps its built-in value.
  if (!root.contains(field)) return true;
  const json& v = root[field];
  std::string text;
  if (v.is_string())
    text = v.get<std::string>();
  else if (v.is_number())
    text = v.dump();
  else if (v.is_boolean())
    text = v.get<bool>() ? "on" : "off";
  // The parser takes text only, so 5 arrives as "5" and true as "on". An array, object or null
  // arrives as empty text.
  if (!settings.apply(name, text, error)) {
    error = std::string("field \"") + field + "\": " + error;
    return false;
  }
  return true;
}
}  // namespace

bool AdsData::load(const std::string& path, AdsData& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  try {
    const json root = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    AdsData d;
    d.appKey = root.at("appKey").get<std::string>();
    if (!engine::MediationNetwork::validKey(d.appKey)) {
      error = path + ": field \"appKey\" must be exactly 8 hexadecimal digits";
      return false;
    }
    const char* fields[][2] = {{"mediation", "mediation"},
                               {"video", "video"},
                               {"duplicateReward", "duplicate-reward"},
                               {"seconds", "seconds"}};
    for (const auto& f : fields)
      if (!readSetting(root, f[0], f[1], d.network, error)) {
        error = path + ": " + error;
        return false;
      }
    d.consentTitle = root.value("consentTitle", "YOUR DATA");
    d.consentText = root.value("consentText", "");
    // Assigned only once every field has been read, so a failed load leaves the caller's data
    // untouched.
    out = d;
    return true;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
}

const AdsData& AdsData::standard() {
  // Built on the first call and kept for the rest of the run; later edits to the file are not
  // seen.
  static const AdsData data = [] {
    AdsData d;
    std::string error;
    AdsData::load(dataDir() + "/ads.json", d, error);
    return d;
  }();
  return data;
}

bool configureAds(engine::AdServices& ads, const char* envValue, std::string& error) {
  AdsData data;
  bool ok = AdsData::load(dataDir() + "/ads.json", data, error);
  if (ok) {
    // Replaces the settings as a whole, so this must come before the environment's list or it
    // would wipe those overrides.
    ads.settings() = data.network;
    MyAppStart::appKey = data.appKey;
  }
  std::string envError;
  if (envValue && !ads.settings().applyList(envValue, envError)) {
    // When the file failed too, both messages are kept, joined by "; ".
    error = (ok ? "" : error + "; ") + "BUSRUN_ADS: " + envError;
    ok = false;
  }
  return ok;
}

void addAdsCommand(engine::Console& console, engine::AdServices& ads) {
  // The command holds a reference to the services, so they must outlive the console's use of it.
  console.addCommand("ads", [&ads](const std::vector<std::string>& a) -> std::string {
    if (a.size() == 1) return ads.describe();
    if (a.size() != 3)
      throw engine::ConsoleError{
          "usage: ads [mediation available|unavailable | video finished|skipped|failed|unavailable | "
          "duplicate-reward on|off | seconds N]"};
    std::string error;
    if (!ads.settings().apply(a[1], a[2], error)) throw engine::ConsoleError{error};
    return "ok";
  });
}

}  // namespace scenes
