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

// The "handling" object: every field optional, defaults from VehicleHandling.
engine::VehicleHandling readHandling(const json& j) {
  engine::VehicleHandling h;
  h.mass = j.value("mass", h.mass);
  h.centerOfMass.y = j.value("centerOfMassHeight", h.centerOfMass.y);
  h.topSpeed = j.value("topSpeed", h.topSpeed);
  h.gearRatios = j.value("gearRatios", h.gearRatios);
  h.upshiftAt = j.value("upshiftAt", h.upshiftAt);
  h.reverseRatio = j.value("reverseRatio", h.reverseRatio);
  h.reverseTopSpeed = j.value("reverseTopSpeed", h.reverseTopSpeed);
  h.lowSpeedSteerAngle = j.value("lowSpeedSteerAngle", h.lowSpeedSteerAngle);
  h.highSpeedRef = j.value("highSpeedRef", h.highSpeedRef);
  h.steerSpeed = j.value("steerSpeed", h.steerSpeed);
  h.frictionSlip = j.value("frictionSlip", h.frictionSlip);
  h.suspensionStiffness = j.value("suspensionStiffness", h.suspensionStiffness);
  h.dragCoefficient = j.value("dragCoefficient", h.dragCoefficient);
  h.rollInfluence = j.value("rollInfluence", h.rollInfluence);
  h.brakeForcePerTorque = j.value("brakeForcePerTorque", h.brakeForcePerTorque);
  if (h.mass <= 0) throw std::runtime_error("handling.mass must be positive");
  if (h.topSpeed <= 0) throw std::runtime_error("handling.topSpeed must be positive");
  if (h.gearRatios.size() != h.upshiftAt.size() + 1)
    throw std::runtime_error("handling.gearRatios needs exactly one entry more than handling.upshiftAt");
  return h;
}

CameraValues readCamera(const json& j) {
  CameraValues c;
  c.distance = j.value("distance", c.distance);
  c.height = j.value("height", c.height);
  c.distanceTrailer = j.value("distanceTrailer", c.distanceTrailer);
  c.heightTrailer = j.value("heightTrailer", c.heightTrailer);
  return c;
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
      // A stop counts six wheel contacts, so every bus stands on three axles (six wheel volumes).
      if (e.look.axles != 3) throw std::runtime_error("look.axles must be 3 (a stop needs six wheels inside its zone)");
      field = "handling";
      if (v.contains("handling")) e.handling = readHandling(v.at("handling"));
      field = "camera";
      if (v.contains("camera")) e.camera = readCamera(v.at("camera"));
      field = "trailer";
      e.trailer = v.value("trailer", false);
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
