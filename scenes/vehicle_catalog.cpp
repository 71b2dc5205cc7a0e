#include "scenes/vehicle_catalog.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace scenes {

namespace {
using nlohmann::json;

engine::Color readColor(const json& j) {
  if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [r, g, b]");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

PartValues readParts(const json& j) {
  return {j.at("engine").get<int>(), j.at("steer").get<int>(), j.at("brake").get<int>()};
}
}  // namespace

std::string dataDir() {
  if (const char* env = std::getenv("BUSRUN_DATA"); env && *env) return env;
  return BUSRUN_DATA_DIR;
}

bool VehicleCatalog::load(const std::string& path, VehicleCatalog& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  json root;
  try {
    root = json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  }
  VehicleCatalog cat;
  std::size_t index = 0;
  std::string field = "caseMoney";
  try {
    cat.caseMoney = root.at("caseMoney").get<std::vector<int>>();
    field = "vehicles";
    for (const json& v : root.at("vehicles")) {
      VehicleEntry e;
      field = "name";
      e.name = v.at("name").get<std::string>();
      field = "price";
      e.price = v.at("price").get<int>();
      field = "config";
      e.config = readParts(v.at("config"));
      field = "percent";
      e.percent = readParts(v.at("percent"));
      field = "look";
      const json& look = v.at("look");
      e.look.body = readColor(look.at("body"));
      e.look.stripe = readColor(look.at("stripe"));
      e.look.length = look.at("length").get<float>();
      e.look.width = look.at("width").get<float>();
      e.look.height = look.at("height").get<float>();
      e.look.axles = look.at("axles").get<int>();
      e.look.style = look.at("style").get<std::string>();
      if (e.price < 0) throw std::runtime_error("price must not be negative");
      cat.vehicles.push_back(std::move(e));
      ++index;
    }
  } catch (const std::exception& e) {
    error = path + ": field \"" + field + "\" of vehicle " + std::to_string(index) + ": " + e.what();
    return false;
  }
  if (cat.vehicles.empty()) {
    error = path + ": no vehicles";
    return false;
  }
  out = std::move(cat);
  return true;
}

const VehicleCatalog& VehicleCatalog::standard() {
  // Loaded once; a broken data file is a build problem, so it stops the game with the message.
  static const VehicleCatalog catalog = [] {
    VehicleCatalog c;
    std::string error;
    if (!load(dataDir() + "/vehicles.json", c, error)) throw std::runtime_error(error);
    return c;
  }();
  return catalog;
}

}  // namespace scenes
