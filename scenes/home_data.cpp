#include "scenes/home_data.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "scenes/home_pictures.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace scenes {

namespace {
using nlohmann::json;

engine::Color readColor(const json& j) {
  if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [r, g, b]");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

std::vector<HomeData::Card> readCards(const json& list, const char* codeField) {
  std::vector<HomeData::Card> out;
  for (const json& c : list) {
    HomeData::Card card;
    card.title = c.at("title").get<std::string>();
    card.text = c.value("text", "");
    card.icon = c.value("icon", "ui_bus");
    card.code = c.at(codeField).get<int>();
    if (c.contains("color")) card.color = readColor(c["color"]);
    out.push_back(card);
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
  std::string where = "(top)";
  try {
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
    d.careerLevels = j.at("levels").at("career").get<int>();
    d.timeLevels = j.at("levels").at("time").get<int>();
    if (d.careerLevels < 1 || d.careerLevels > 40 || d.timeLevels < 1 || d.timeLevels > 20)
      throw std::runtime_error("career must be 1..40 and time 1..20");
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
    d.pulseSeconds = j.at("tutorial").value("pulseSeconds", 0.6f);
    where = "garage";
    const json& g = j.at("garage");
    d.spacing = g.at("spacing").get<float>();
    const auto off = g.at("cameraOffset").get<std::vector<float>>();
    if (off.size() != 3) throw std::runtime_error("cameraOffset needs [x, y, z]");
    d.cameraOffset = {off[0], off[1], off[2]};
    d.flightSeconds = g.at("flightSeconds").get<float>();
    out = std::move(d);
    return true;
  } catch (const std::exception& e) {
    error = path + ": " + where + ": " + e.what();
    return false;
  }
}

const HomeData& HomeData::standard() {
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
    d.qualityNames = {"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"};
    return d;
  }();
  return data;
}

}  // namespace scenes
