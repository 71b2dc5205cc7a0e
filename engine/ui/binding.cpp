#include "engine/ui/binding.hpp"

#include "engine/core/log.hpp"
#include "engine/services/services.hpp"

namespace engine {

std::string Binding::describe() const {
  std::string s = std::string(target ? target->typeName() : "none") + "." + op;
  for (auto& a : args) s += " " + a;
  return s;
}

NameTable::OpResult Binding::invoke(const std::vector<std::string>& extra) const {
  if (!target) return {false, "binding has no target"};
  NameTable::OpResult r = NameTable::call(*target, op, args.empty() ? extra : args);
  if (!r.ok) target->engine().log().line(r.text);
  return r;
}

void invokeAll(const std::vector<Binding>& bindings, const std::vector<std::string>& extra) {
  // Copy: an operation may change the control's own bindings or destroy it with its scene.
  const std::vector<Binding> copy = bindings;
  for (auto& b : copy) b.invoke(extra);
}

}  // namespace engine
