#pragma once
// Routes the pointer to widgets: a press on a usable button holds it, a release over it clicks;
// a press on a slider drags its value; a press on an input field focuses it and typed text goes
// there. Widgets drawn later (on top) are hit first. Runs once a frame before update().

#include <string>
#include <vector>

namespace engine {

class Button;
class GameObject;
class InputField;
class Input;
class Scene;
class Slider;

class UiSystem {
 public:
  // Widget objects of the scene in drawing order (canvases by order, then depth first), active only.
  static std::vector<GameObject*> drawOrder(const Scene& scene);

  void processPointer(Scene& scene, const Input& input);
  // Text typed on the keyboard this frame (window mode); goes to the focused input field.
  void typeText(Scene& scene, const std::string& text);
  void backspace(Scene& scene);
  void submit(Scene& scene);
  // Forgets held widgets (a scene change).
  void reset();

 private:
  GameObject* hit(const Scene& scene, float x, float y) const;
  InputField* focusedField(Scene& scene) const;

  Button* m_held = nullptr;
  Slider* m_dragged = nullptr;
  // Identities of their objects: a widget destroyed while held is noticed, not dereferenced.
  int m_heldId = 0, m_draggedId = 0;
  const Scene* m_scene = nullptr;
};

}  // namespace engine
