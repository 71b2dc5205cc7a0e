// The Home scene: menus and garage. Placeholder until the shell lands: a title on a canvas.
#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "scenes/scene_registry.hpp"

namespace scenes {

void buildHomeScene(engine::Scene& scene) {
  using namespace engine;
  GameObject& cam = scene.createObject("Main Camera");
  cam.addComponent<Camera>();
  cam.transform().setPose({0, 3, -10}, lookRotation(Vec3{0, -0.2f, 1}));
  GameObject& sun = scene.createObject("Sun");
  sun.addComponent<Light>();
  sun.transform().setRotation(lookRotation(Vec3{0.4f, -1, 0.6f}));
  GameObject& ground = scene.createObject("Ground");
  ground.addComponent<MeshRenderer>().mesh = Mesh::plane(60, 60, Color{0.35f, 0.6f, 0.3f});

  GameObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<UiRect>().stretch = true;
  GameObject& title = scene.createObject("Title", &canvas);
  auto& r = title.addComponent<UiRect>();
  r.anchor = {0.5f, 0.2f};
  r.size = {800, 120};
  auto& t = title.addComponent<Text>();
  t.text = "<color=#ffd21a>BUS</color> RUN";
  t.fontSize = 96;
  t.bold = true;
}

}  // namespace scenes
