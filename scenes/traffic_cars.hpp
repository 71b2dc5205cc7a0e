#pragma once
// The traffic car templates: kinds of car of our own (hatchback, saloon, van, taxi, and a pickup
// last, which the pool leaves out while there are others), each a
// drawn model on a four-wheel vehicle rig driven by an AI driver. Tagged "Car", collision group
// game_group::kCar. The model's origin is on the ground under the middle of the car, facing +Z.

#include <vector>

#include "engine/scene/scene.hpp"

namespace scenes {

// Builds the templates (inactive until cloned) and returns them in a fixed order.
std::vector<engine::GameObject*> buildTrafficCarTemplates(engine::Scene& scene);

}  // namespace scenes
