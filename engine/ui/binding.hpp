#pragma once
// A control's bound operation: a component, an operation name from its name table, and fixed
// arguments ("GameManager.SetPanel 2"). Invoked the way the console's `call` is.

#include <string>
#include <vector>

#include "engine/scene/name_table.hpp"

namespace engine {

class Scene;

struct Binding {
  Component* target = nullptr;
  std::string op;
  std::vector<std::string> args;
  // Without a target: the class whose component in `scene` is looked up by name when the binding
  // runs, so a control can call a component that its scene creates later.
  std::string targetType{};
  Scene* scene = nullptr;

  // The component the binding calls now: `target`, or the one found by `targetType`.
  Component* resolve() const;

  // "GameManager.SetPanel 2"
  std::string describe() const;
  // Runs the operation; `extra` replaces missing arguments (a slider's value). Errors are logged.
  NameTable::OpResult invoke(const std::vector<std::string>& extra = {}) const;
};

// Runs every binding of a control, in order.
void invokeAll(const std::vector<Binding>& bindings, const std::vector<std::string>& extra = {});

}  // namespace engine
