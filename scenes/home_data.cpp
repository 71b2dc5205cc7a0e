/*
 * Turns the menu's JSON settings into a checked HomeData and hands out one shared copy of it. A
 * load fills a local object section by section and passes it to the caller after the last check,
 * so a bad file leaves the caller's object as it was. The small readers throw on a wrong shape,
 * and load turns what they throw into one message with path and section. The shared copy is made
 * on first use; if loading fails, it keeps the member defaults and gets built-in lists.
 */
#include "scenes/home_data.hpp"

#include <climits>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "scenes/home_pictures.hpp"
#include "scenes/json_numbers.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace scenes {

namespace {
using nlohmann::json;

// Alpha is fixed at 1 and entries after the third are ignored: [0.2, 0.5, 1, 0.3] loses its 0.3.
engine::Color readColor(const json& j) {
  if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [r, g, b]");
  return {realNumber(j[0], 0, 1, "a colour part"), realNumber(j[1], 0, 1, "a colour part"),
          realNumber(j[2], 0, 1, "a colour part"), 1};
}

// A list of cards; the menu needs at least one to offer a choice.
std::vector<HomeData::Card> readCards(const json& list, const char* codeField) {
  if (!list.is_array() || list.empty()) throw std::runtime_error("needs a list of at least one card");
  std::vector<HomeData::Card> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    try {
      HomeData::Card card;
      card.title = c.at("title").get<std::string>();
      card.text = c.value("text", "");
      card.icon = c.value("icon", "ui_bus");
      // The field holding the code differs by list: "mode" for the modes, "pick" for the free-mode
      // levels.
      card.code = wholeNumber(c.at(codeField), INT_MIN, INT_MAX, codeField);
      // Without a colour the card keeps the blue set in HomeData::Card.
      if (c.contains("color")) card.color = readColor(c["color"]);
      out.push_back(card);
    } catch (const std::exception& e) {
      // Puts the card's index, counted from 0, before the reason, so a fault in the third card
      // starts with "card 2: ".
      throw std::runtime_error("card " + std::to_string(i) + ": " + e.what());
    }
  }
  return out;
}
}  // namespace

std::string HomeData::text(const std::string& key) const {
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

bool HomeData::load(const std::string& path, HomeData& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // Names the section being read for the catch below, so it has to change before the first read of
  // a section. A syntax error is reported under "(top)".
  std::string where = "(top)";
  try {
    // The last two arguments make the parser throw on bad syntax and accept comments in the file.
    const json j = json::parse(in, nullptr, true, true);
    HomeData d;
    where = "app";
    d.version = j.at("app").at("version").get<std::string>();
    d.packageId = j.at("app").at("packageId").get<std::string>();
    where = "links";
    const json& links = j.at("links");
    d.email = links.at("email").get<std::string>();
    d.moreGames = links.at("moreGames").get<std::string>();
    d.privacy = links.at("privacy").get<std::string>();
    d.exitAd = links.at("exitAd").get<std::string>();
    where = "levels";
    d.careerLevels = wholeNumber(j.at("levels").at("career"), 1, 40, "career");
    d.timeLevels = wholeNumber(j.at("levels").at("time"), 1, 20, "time");
    where = "pictures";
    d.drivers = j.at("pictures").at("drivers").get<std::vector<std::string>>();
    d.companies = j.at("pictures").at("companies").get<std::vector<std::string>>();
    d.exitPictures = j.at("pictures").at("exit").get<std::vector<std::string>>();
    if (d.drivers.empty() || d.companies.empty() || d.exitPictures.empty())
      throw std::runtime_error("every picture list needs at least one name");
    where = "modes";
    d.modes = readCards(j.at("modes"), "mode");
    where = "freeModeLevels";
    d.freeModeLevels = readCards(j.at("freeModeLevels"), "pick");
    where = "qualityNames";
    d.qualityNames = j.at("qualityNames").get<std::vector<std::string>>();
    where = "texts";
    d.texts = j.at("texts").get<std::map<std::string, std::string>>();
    where = "tutorial";
    d.tutorialText = j.at("tutorial").at("buyVehicle").get<std::string>();
    // Optional: without it the 0.6 seconds from the header stay.
    if (j.at("tutorial").contains("pulseSeconds"))
      d.pulseSeconds = realNumber(j.at("tutorial").at("pulseSeconds"), 0.01, 60, "pulseSeconds");
    where = "garage";
    const json& g = j.at("garage");
    d.spacing = realNumber(g.at("spacing"), 0.1, 1000, "spacing");
    const json& off = g.at("cameraOffset");
    if (!off.is_array() || off.size() != 3) throw std::runtime_error("cameraOffset needs [x, y, z]");
    d.cameraOffset = {realNumber(off[0], -1000, 1000, "cameraOffset[0]"), realNumber(off[1], -1000, 1000, "cameraOffset[1]"),
                      realNumber(off[2], -1000, 1000, "cameraOffset[2]")};
    d.flightSeconds = realNumber(g.at("flightSeconds"), 0.01, 60, "flightSeconds");
    out = std::move(d);
    return true;
  } catch (const std::exception& e) {
    error = path + ": " + where + ": " + e.what();
    return false;
  }
}

const HomeData& HomeData::standard() {
  // Runs once, on the first call; later edits to the file are not seen until the program restarts.
  static const HomeData data = [] {
    HomeData d;
    std::string error;
    if (load(dataDir() + "/home.json", d, error)) return d;
    std::fprintf(stderr, "busrun: %s; using built-in menu settings\n", error.c_str());
    // Enough to build a working menu without the file.
    d.drivers = driverPictureNames();
    d.companies = companyPictureNames();
    d.exitPictures = exitPictureNames();
    d.modes = {{"CAREER", "", "ui_bus", 0},
               {"FREE RIDE", "", "ui_wheel", 1},
               {"RANDOM", "", "ui_clock", 2},
               {"EXTREME", "", "ui_engine", 3}};
    d.freeModeLevels = {{"CITY CENTRE", "", "ui_bus", 0}, {"RING ROAD", "", "ui_wheel", 1}};
    // Six names, one for each quality button of the settings panel.
    d.qualityNames = {"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"};
    return d;
  }();
  return data;
}

}  // namespace scenes
