/*
 * Runs bound operations by name: invoke() resolves the component, calls it through its name table,
 * and logs a failure as well as returning it.
 */
#include "engine/ui/binding.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace engine {

Component* Binding::resolve() const {
  // The type lookup is repeated at each call and its result is not kept in `target`.
  if (target || targetType.empty() || !scene) return target;
  return scene->findComponentByType(targetType);
}

std::string Binding::describe() const {
  std::string s = (target ? std::string(target->typeName()) : targetType.empty() ? "none" : targetType) + "." + op;
  for (auto& a : args) s += " " + a;
  return s;
}

NameTable::OpResult Binding::invoke(const std::vector<std::string>& extra) const {
  Component* target = resolve();
  if (!target) {
    NameTable::OpResult r{false, targetType.empty() ? "binding has no target" : "no component " + targetType};
    if (scene) scene->engine().log().line(r.text);
    return r;
  }
  // Fixed arguments win as a whole: with args "2" and extra "0.5" the operation gets just "2".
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
