// The play scene: the town. Placeholder until the vehicles and the mission land.
#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/scene_registry.hpp"

namespace scenes {

void buildPlayScene(engine::Scene& scene) {
  using namespace engine;
  GameObject& cam = scene.createObject("Main Camera");
  cam.addComponent<Camera>();
  cam.transform().setPose({0, 5, -12}, lookRotation(Vec3{0, -0.3f, 1}));
  GameObject& sun = scene.createObject("Sun");
  sun.addComponent<Light>();
  sun.transform().setRotation(lookRotation(Vec3{0.4f, -1, 0.6f}));
  GameObject& ground = scene.createObject("Ground");
  ground.addComponent<MeshRenderer>().mesh = Mesh::plane(400, 400, Color{0.4f, 0.4f, 0.42f});
}

}  // namespace scenes
