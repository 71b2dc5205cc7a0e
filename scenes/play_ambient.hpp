#pragma once
// The play scene's ambient life: birds over the park, crowds on the square, a drone swarm over the
// stadium, the region map board and the cone yard at the depot, placed from data/ambient.json.

#include "scenes/ambient_data.hpp"

namespace engine {
class Scene;
}

// Builds everything from data/ambient.json (its defaults when the file cannot be read, with a log line).
void buildPlayAmbient(engine::Scene& scene);
// Builds everything from `data`.
void buildPlayAmbient(engine::Scene& scene, const scenes::AmbientData& data);
