/*
 * Reads the ambient settings section by section over the values already in the caller's
 * AmbientData. Each reader passes the current value as the fallback, so an absent field changes
 * nothing. The helpers report bad input by throwing, and load catches it in one place and turns it
 * into an error message with the path and section.
 */
#include "scenes/ambient_data.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace scenes {

namespace {
using nlohmann::json;

engine::Vec3 vec3(const json& j, const char* key, engine::Vec3 fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  // The key goes into the message because load knows only the section, not the field being read.
  if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string(key) + ": expected [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

engine::Color color(const json& v) {
  if (!v.is_array() || v.size() != 3) throw std::runtime_error("expected [r, g, b]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void readBirds(const json& j, AmbientData::Birds& b) {
  b.parkCentre = vec3(j, "parkCentre", b.parkCentre);
  b.wanderBound = vec3(j, "wanderBound", b.wanderBound);
  // value() falls back only when the key is absent; a present value of the wrong type throws and
  // ends the load.
  b.wanderSpeed = j.value("wanderSpeed", b.wanderSpeed);
  b.flockSize = j.value("flockSize", b.flockSize);
  b.minVelocity = j.value("minVelocity", b.minVelocity);
  b.maxVelocity = j.value("maxVelocity", b.maxVelocity);
  if (j.contains("color")) b.color = color(j.at("color"));
}

void readCrowd(const json& j, AmbientData::Crowd& c) {
  c.squareCentre = vec3(j, "squareCentre", c.squareCentre);
  c.promenadeCentre = vec3(j, "promenadeCentre", c.promenadeCentre);
  c.bound = vec3(j, "bound", c.bound);
  c.speed = j.value("speed", c.speed);
  c.walkers = j.value("walkers", c.walkers);
  c.spacing = j.value("spacing", c.spacing);
  if (j.contains("colors")) {
    // A list in the file replaces the default colours instead of adding to them.
    c.colors.clear();
    for (const json& v : j.at("colors")) c.colors.push_back(color(v));
  }
}

void readDrones(const json& j, AmbientData::Drones& d) {
  d.centre = vec3(j, "centre", d.centre);
  d.droneCount = j.value("droneCount", d.droneCount);
  d.spawnRadius = j.value("spawnRadius", d.spawnRadius);
  if (j.contains("swarmBounds")) {
    const auto v = j.at("swarmBounds").get<std::vector<float>>();
    if (v.size() != 2) throw std::runtime_error("swarmBounds: expected [x, z]");
    // The second number is the z extent, held in the Vec2's second component: [120, 80] means 120
    // along x and 80 along z.
    d.swarmBounds = {v[0], v[1]};
  }
  d.maxSpeed = j.value("maxSpeed", d.maxSpeed);
}

void readBoard(const json& j, AmbientData::MapBoard& m) {
  m.position = vec3(j, "position", m.position);
  m.headingDegrees = j.value("headingDegrees", m.headingDegrees);
  if (j.contains("imageDim")) {
    const auto v = j.at("imageDim").get<std::vector<int>>();
    // Checked before either value is stored, so a bad pair leaves the width and height as they
    // were.
    if (v.size() != 2 || v[0] < 1 || v[1] < 1) throw std::runtime_error("imageDim: expected [W, H], each >= 1");
    m.width = v[0];
    m.height = v[1];
  }
  m.regionAmount = j.value("regionAmount", m.regionAmount);
  if (m.regionAmount < 1) throw std::runtime_error("regionAmount: must be at least 1");
  m.drawByDistance = j.value("drawByDistance", m.drawByDistance);
  m.scale = j.value("scale", m.scale);
}

void readYard(const json& j, AmbientData::ConeYard& y) {
  y.centre = vec3(j, "centre", y.centre);
  y.cones = j.value("cones", y.cones);
  y.spacing = j.value("spacing", y.spacing);
  y.cameraHeight = j.value("cameraHeight", y.cameraHeight);
}
}  // namespace

bool AmbientData::load(const std::string& path, AmbientData& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // Names the part being read, for the catch below. It must be set before each section is touched,
  // or an error would be blamed on the previous one. A regionAmount of 0 gives "<path>: mapBoard:
  // regionAmount: must be at least 1"; a syntax error is reported under "(root)".
  std::string section = "(root)";
  try {
    const json root = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    section = "birds";
    // Readers write straight into `out`, so when a later section fails, the sections already read
    // stay in place.
    if (root.contains(section)) readBirds(root.at(section), out.birds);
    section = "crowd";
    if (root.contains(section)) readCrowd(root.at(section), out.crowd);
    section = "drones";
    if (root.contains(section)) readDrones(root.at(section), out.drones);
    section = "mapBoard";
    if (root.contains(section)) readBoard(root.at(section), out.mapBoard);
    section = "coneYard";
    if (root.contains(section)) readYard(root.at(section), out.coneYard);
    section = "pedestrians";
    if (root.contains(section)) {
      out.pedestrians.clear();
      // A missing "from" or "to" is accepted and becomes a default Vec3.
      for (const json& p : root.at(section)) out.pedestrians.push_back({vec3(p, "from", {}), vec3(p, "to", {})});
    }
  } catch (const std::exception& e) {
    error = path + ": " + section + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace scenes
