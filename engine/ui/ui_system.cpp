/*
 * Turns pointer and keyboard input into calls on buttons, sliders and input fields. A press is
 * hit-tested against a freshly built drawing order, and a button or slider found is remembered
 * with its object's id until the release. Handlers may change the scene in between, so
 * processPointer() checks the remembered pointers against the live objects before using them.
 * Keyboard focus is kept in the fields themselves and looked up on each call.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/platform/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"

namespace engine {

namespace {
// Parents go in before their children, so children draw on top. An inactive object drops its whole
// subtree; one without a UiRect is left out, but its children are still visited.
void collect(GameObject& obj, std::vector<GameObject*>& out) {
  if (!obj.activeSelf()) return;
  if (obj.getComponent<UiRect>()) out.push_back(&obj);
  for (Transform* ch : obj.transform().children()) collect(ch->gameObject(), out);
}

// Whether `c` is still a component of the live object with identity `id`.
bool stillThere(const Scene& scene, int id, const Component* c) {
  // `c` may dangle, so it is only compared as an address. Matching the id first keeps a new
  // component at a reused address from passing for the old one.
  for (auto& o : scene.objects())
    if (o->instanceId() == id) {
      if (o->destroyed()) return false;
      for (auto& own : o->components())
        if (own.get() == c) return true;
      return false;
    }
  return false;
}
}  // namespace

std::vector<GameObject*> UiSystem::drawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : scene.roots())
    if (!scene.isTemplate(*root) && root->activeSelf())
      if (auto* c = root->getComponent<Canvas>()) canvases.push_back(c);
  // Stable, so canvases of equal order keep the order of the scene's roots.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
  std::vector<GameObject*> out;
  for (Canvas* c : canvases) collect(c->gameObject(), out);
  return out;
}

GameObject* UiSystem::hit(const Scene& scene, float x, float y) const {
  const auto order = drawOrder(scene);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* obj = *it;
    auto* rect = obj->getComponent<UiRect>();
    if (!rect || !rect->screenRect().contains({x, y})) continue;
    if (auto* b = obj->getComponent<Button>(); b && b->usable()) return obj;
    if (auto* s = obj->getComponent<Slider>(); s && s->interactable && s->isActiveAndEnabled()) return obj;
    if (auto* f = obj->getComponent<InputField>(); f && f->interactable && f->isActiveAndEnabled()) return obj;
    // Without this flag a rectangle with no usable widget lets the press through to whatever lies
    // behind it.
    if (rect->blocksPointer) return nullptr;
  }
  return nullptr;
}

void UiSystem::reset() {
  m_held = nullptr;
  m_dragged = nullptr;
}

void UiSystem::processPointer(Scene& scene, const Input& input) {
  if (m_scene != &scene) {
    reset();
    m_scene = &scene;
  }
  if (m_held && !stillThere(scene, m_heldId, m_held)) m_held = nullptr;
  if (m_dragged && !stillThere(scene, m_draggedId, m_dragged)) m_dragged = nullptr;
  const Vec2 p = input.pointerPosition();
  if (input.pointerPressed()) {
    // Editing ends before the hit test, so a press on the focused field itself ends its edit and
    // then focuses it again.
    if (InputField* f = focusedField(scene)) f->endEdit();
    if (GameObject* obj = hit(scene, p.x, p.y)) {
      if (auto* b = obj->getComponent<Button>(); b && b->usable()) {
        // Stored before press() runs the handlers, so a reset() called from one of them is not
        // overwritten.
        m_held = b;
        m_heldId = obj->instanceId();
        b->press();
      } else if (auto* s = obj->getComponent<Slider>()) {
        m_dragged = s;
        m_draggedId = obj->instanceId();
      } else if (auto* f = obj->getComponent<InputField>()) {
        f->focused = true;
      }
    }
  }
  const UiRect* dragRect = m_dragged ? m_dragged->gameObject().getComponent<UiRect>() : nullptr;
  if (dragRect && input.pointerHeld()) {
    const Rect r = dragRect->screenRect();
    // May leave [0, 1] when the pointer is beyond the ends; setValue() clamps. With x 100, width
    // 200 and the pointer at 150, t is 0.25, which on a 0 to 10 slider gives 2.5.
    const float t = r.w > 0 ? (p.x - r.x) / r.w : 0;
    m_dragged->setValue(m_dragged->minValue + (m_dragged->maxValue - m_dragged->minValue) * t);
  }
  if (input.pointerReleased()) {
    if (m_held) {
      Button* b = m_held;
      // Cleared before release(), whose handlers may destroy the button or call back into this
      // system.
      m_held = nullptr;
      const auto* rect = b->gameObject().getComponent<UiRect>();
      b->release(rect && rect->screenRect().contains(p));
    }
    m_dragged = nullptr;
  }
}

InputField* UiSystem::focusedField(Scene& scene) const {
  for (InputField* f : scene.findComponents<InputField>())
    if (f->focused) return f;
  return nullptr;
}

void UiSystem::typeText(Scene& scene, const std::string& text) {
  if (InputField* f = focusedField(scene)) f->typeText(text);
}

void UiSystem::backspace(Scene& scene) {
  if (InputField* f = focusedField(scene)) f->backspace();
}

void UiSystem::submit(Scene& scene) {
  if (InputField* f = focusedField(scene)) f->endEdit();
}

}  // namespace engine
