#pragma once
// A control's bound operation: a component, an operation name from its name table, and fixed
// arguments ("GameManager.SetPanel 2"). Invoked the way the console's `call` is.

#include <string>
#include <vector>

#include "engine/scene/name_table.hpp"

namespace engine {

struct Binding {
  Component* target = nullptr;
  std::string op;
  std::vector<std::string> args;

  // "GameManager.SetPanel 2"
  std::string describe() const;
  // Runs the operation; `extra` replaces missing arguments (a slider's value). Errors are logged.
  NameTable::OpResult invoke(const std::vector<std::string>& extra = {}) const;
};

// Runs every binding of a control, in order.
void invokeAll(const std::vector<Binding>& bindings, const std::vector<std::string>& extra = {});

}  // namespace engine
