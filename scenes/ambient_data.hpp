#pragma once
// Where the play scene's ambient life is placed, from data/ambient.json (every field optional; the
// defaults below when absent or when the file cannot be read).

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace scenes {

struct AmbientData {
  struct Birds {
    engine::Vec3 parkCentre{-40, 18, 60};  // metres
    engine::Vec3 wanderBound{25, 4, 25};   // metres, half-extents
    float wanderSpeed = 8;                 // metres per second
    int flockSize = 20;                    // birds
    float minVelocity = 4;                 // metres per second
    float maxVelocity = 14;                // metres per second
    engine::Color color{0.25f, 0.22f, 0.2f};
  } birds;
  struct Crowd {
    engine::Vec3 squareCentre{30, 0, 20};      // metres, the first crowd
    engine::Vec3 promenadeCentre{-20, 0, 10};  // metres, the second crowd (same settings)
    engine::Vec3 bound{12, 0, 12};         // metres, half-extents
    float speed = 2;                       // metres per second
    int walkers = 12;                      // members
    float spacing = 2.5f;                  // metres
    std::vector<engine::Color> colors{{0.8f, 0.3f, 0.3f}, {0.3f, 0.5f, 0.8f}};
  } crowd;
  struct Drones {
    engine::Vec3 centre{-70, 30, 140};  // metres
    int droneCount = 50;                // drones
    float spawnRadius = 40;             // metres
    engine::Vec2 swarmBounds{120, 120};  // metres
    float maxSpeed = 10;                 // metres per second
  } drones;
  struct MapBoard {
    engine::Vec3 position{14, 0, -72};  // metres
    float headingDegrees = -90;         // compass heading the board faces
    int width = 160, height = 100;      // pixels
    int regionAmount = 24;              // >= 1
    bool drawByDistance = false;
    float scale = 3;
  } mapBoard;
  struct ConeYard {
    engine::Vec3 centre{28, 0, -92};  // metres
    int cones = 8;
    float spacing = 2;       // metres
    float cameraHeight = 22;  // metres
  } coneYard;
  // Pedestrians who walk the navigation mesh from where they stand to a destination.
  struct Pedestrian {
    engine::Vec3 from;  // metres, where they start
    engine::Vec3 to;    // metres, where they walk to
  };
  std::vector<Pedestrian> pedestrians;

  // Reads `path`; false with `error` naming the file and field when it cannot (out keeps defaults
  // for what was not read).
  static bool load(const std::string& path, AmbientData& out, std::string& error);
};

}  // namespace scenes
