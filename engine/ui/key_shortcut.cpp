/*
 * Polls the key in update() and taps the sibling button; an empty key or a missing button does
 * nothing.
 */
#include "engine/ui/key_shortcut.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"

namespace engine {

void KeyShortcut::update() {
  if (key.empty() || !engine().input().keyDown(key)) return;
  if (Button* b = gameObject().getComponent<Button>(); b && b->usable()) b->tap();
}

ENGINE_NAMES(KeyShortcut) { ENGINE_FIELD(key); }

}  // namespace engine
