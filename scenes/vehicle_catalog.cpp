/*
 * Turns the JSON vehicle file into a checked VehicleCatalog. The small readers throw on a missing
 * or badly shaped value, and load() catches that and builds a message with the file, the field and
 * the vehicle index. load() fills a local catalog and hands it over only at the very end, so a
 * failed load leaves the caller's object as it was. standard() runs load() for the whole program
 * and turns its error message back into an exception.
 */
#include "scenes/vehicle_catalog.hpp"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "scenes/json_numbers.hpp"

namespace scenes {

namespace {
using nlohmann::json;

// The optional number under key, or fallback when the object has none.
float optionalNumber(const json& j, const char* key, float fallback, double lo, double hi, const std::string& where) {
  // Only an absent key gives the fallback; a key holding null still goes to realNumber. The
  // fallback itself is not checked against lo and hi.
  return j.contains(key) ? realNumber(j.at(key), lo, hi, where + "." + key) : fallback;
}

// A list in the file replaces the fallback as a whole, with no merging entry by entry. An empty
// list is accepted and comes back empty, so a caller that needs entries must check for that.
std::vector<float> optionalList(const json& j, const char* key, std::vector<float> fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const json& list = j.at(key);
  if (!list.is_array()) throw std::runtime_error(where + "." + key + " must be a list of numbers");
  std::vector<float> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    out.push_back(realNumber(list[i], 0.001, 1000, where + "." + key + "[" + std::to_string(i) + "]"));
  return out;
}

// Parts run from 0 to 1, not 0 to 255. Entries after the third are ignored, so [1, 0, 0, 0.5]
// reads as plain red.
engine::Color readColor(const json& j) {
  if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [r, g, b]");
  return {realNumber(j[0], 0, 1, "a colour part"), realNumber(j[1], 0, 1, "a colour part"),
          realNumber(j[2], 0, 1, "a colour part")};
}

// The "handling" object: every field optional, defaults from VehicleHandling.
engine::VehicleHandling readHandling(const json& j) {
  if (!j.is_object()) throw std::runtime_error("handling must be an object");
  const std::string w = "handling";
  engine::VehicleHandling h;
  // Each fallback is the value h already holds, so a field left out keeps its VehicleHandling
  // default.
  h.mass = optionalNumber(j, "mass", h.mass, 1, 1e6, w);
  h.centerOfMass.y = optionalNumber(j, "centerOfMassHeight", h.centerOfMass.y, -10, 10, w);
  h.topSpeed = optionalNumber(j, "topSpeed", h.topSpeed, 0.1, 1000, w);
  h.gearRatios = optionalList(j, "gearRatios", h.gearRatios, w);
  h.upshiftAt = optionalList(j, "upshiftAt", h.upshiftAt, w);
  h.reverseRatio = optionalNumber(j, "reverseRatio", h.reverseRatio, 0, 100, w);
  h.reverseTopSpeed = optionalNumber(j, "reverseTopSpeed", h.reverseTopSpeed, 0, 1000, w);
  h.lowSpeedSteerAngle = optionalNumber(j, "lowSpeedSteerAngle", h.lowSpeedSteerAngle, 0, 90, w);
  h.highSpeedRef = optionalNumber(j, "highSpeedRef", h.highSpeedRef, 0.1, 1000, w);
  h.steerSpeed = optionalNumber(j, "steerSpeed", h.steerSpeed, 0, 100, w);
  h.frictionSlip = optionalNumber(j, "frictionSlip", h.frictionSlip, 0, 100, w);
  h.suspensionStiffness = optionalNumber(j, "suspensionStiffness", h.suspensionStiffness, 0.1, 1000, w);
  h.dragCoefficient = optionalNumber(j, "dragCoefficient", h.dragCoefficient, 0, 1000, w);
  h.rollInfluence = optionalNumber(j, "rollInfluence", h.rollInfluence, 0, 1, w);
  h.brakeForcePerTorque = optionalNumber(j, "brakeForcePerTorque", h.brakeForcePerTorque, 0, 1000, w);
  // The size test below would also refuse an empty list, as it needs at least one ratio; this one
  // comes first to give the clearer message.
  if (h.gearRatios.empty()) throw std::runtime_error("handling.gearRatios needs at least one gear");
  // Each upshift lies between two neighbouring gears, so five ratios need four upshift entries.
  // The test runs after the defaults are in, so a file that gives only one of the lists must still
  // fit the default length of the other.
  if (h.gearRatios.size() != h.upshiftAt.size() + 1)
    throw std::runtime_error("handling.gearRatios needs exactly one entry more than handling.upshiftAt");
  return h;
}

// Fields left out keep the CameraValues defaults: {"height": 6} gives distance 10, height 6, and
// 16 and 7 with a trailer.
CameraValues readCamera(const json& j) {
  if (!j.is_object()) throw std::runtime_error("camera must be an object");
  CameraValues c;
  c.distance = optionalNumber(j, "distance", c.distance, 0, 1000, "camera");
  c.height = optionalNumber(j, "height", c.height, -1000, 1000, "camera");
  c.distanceTrailer = optionalNumber(j, "distanceTrailer", c.distanceTrailer, 0, 1000, "camera");
  c.heightTrailer = optionalNumber(j, "heightTrailer", c.heightTrailer, -1000, 1000, "camera");
  return c;
}

// Base driving values: torques in N·m up to a million, the steering angle in degrees up to 90.
PartValues readConfig(const json& j) {
  // at() throws on a missing key, so all three parts are required, unlike the handling and camera
  // fields.
  return {wholeNumber(j.at("engine"), 0, 1000000, "config.engine"), wholeNumber(j.at("steer"), 0, 90, "config.steer"),
          wholeNumber(j.at("brake"), 0, 1000000, "config.brake")};
}

// Bar percentages: an upgrade adds up to 18 on top, so a base of 0 to 100 stays a percentage.
PartValues readPercent(const json& j) {
  return {wholeNumber(j.at("engine"), 0, 100, "percent.engine"), wholeNumber(j.at("steer"), 0, 100, "percent.steer"),
          wholeNumber(j.at("brake"), 0, 100, "percent.brake")};
}
}  // namespace

std::string dataDir() {
  // A variable that is set but empty counts as unset; otherwise the data path would begin at the
  // file system root.
  if (const char* env = std::getenv("BUSRUN_DATA"); env && *env) return env;
  return BUSRUN_DATA_DIR;
}

bool VehicleCatalog::load(const std::string& path, VehicleCatalog& out, std::string& error) {
  json root;
  if (!readJsonFile(path, root, error)) return false;
  VehicleCatalog cat;
  // Coins for the three upgrade steps and the "maxed" entry, none negative: a negative price
  // would pay the player for an upgrade.
  try {
    const json& steps = root.at("caseMoney");
    if (!steps.is_array() || steps.size() != 4)
      throw std::runtime_error("needs four entries (three upgrade steps and the maxed one)");
    for (std::size_t i = 0; i < steps.size(); ++i)
      cat.caseMoney.push_back(wholeNumber(steps[i], 0, INT_MAX, "entry " + std::to_string(i)));
  } catch (const std::exception& e) {
    error = path + ": field \"caseMoney\": " + e.what();
    return false;
  }
  // Both live outside the try block so that the catch can name the place. field must be set before
  // each read, or an error is reported under the previous field's name. A bad price in the third
  // vehicle reads: field "price" of vehicle 2.
  std::size_t index = 0;
  std::string field = "vehicles";
  try {
    const json& list = root.at("vehicles");
    if (!list.is_array()) throw std::runtime_error("vehicles must be a list");
    for (const json& v : list) {
      VehicleEntry e;
      field = "name";
      e.name = v.at("name").get<std::string>();
      field = "price";
      // The is_number() test keeps get<double>() from throwing on text; a price that is not a
      // number goes on to wholeNumber below.
      if (v.at("price").is_number() && v.at("price").get<double>() < 0)
        throw std::runtime_error("price must not be negative");
      e.price = wholeNumber(v.at("price"), 0, INT_MAX, "price");
      field = "config";
      e.config = readConfig(v.at("config"));
      field = "percent";
      e.percent = readPercent(v.at("percent"));
      field = "look";
      const json& look = v.at("look");
      e.look.body = readColor(look.at("body"));
      e.look.stripe = readColor(look.at("stripe"));
      e.look.length = realNumber(look.at("length"), 1, 50, "look.length");
      e.look.width = realNumber(look.at("width"), 0.5, 10, "look.width");
      e.look.height = realNumber(look.at("height"), 0.5, 10, "look.height");
      // The full int range is let through here so that a wrong count meets the axle test below,
      // whose message gives the reason.
      e.look.axles = wholeNumber(look.at("axles"), INT_MIN, INT_MAX, "look.axles");
      e.look.style = look.at("style").get<std::string>();
      // A stop counts six wheel contacts, so every bus stands on three axles (six wheel volumes).
      if (e.look.axles != 3) throw std::runtime_error("look.axles must be 3 (a stop needs six wheels inside its zone)");
      field = "handling";
      if (v.contains("handling")) e.handling = readHandling(v.at("handling"));
      field = "camera";
      if (v.contains("camera")) e.camera = readCamera(v.at("camera"));
      field = "trailer";
      // An absent key means no trailer, but a value of another type, such as "yes", throws and
      // fails the load.
      e.trailer = v.value("trailer", false);
      cat.vehicles.push_back(std::move(e));
      // Raised only after a vehicle is complete, so during the reads it is the index of the
      // current one.
      ++index;
    }
  } catch (const std::exception& e) {
    error = path + ": field \"" + field + "\" of vehicle " + std::to_string(index) + ": " + e.what();
    return false;
  }
  // An empty list passes the loop without an error; refusing it here means that a loaded catalog
  // has at least one vehicle.
  if (cat.vehicles.empty()) {
    error = path + ": no vehicles";
    return false;
  }
  out = std::move(cat);
  return true;
}

// The returned reference stays valid until the program ends. If loading throws, the static stays
// uninitialised and the next call tries again.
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
