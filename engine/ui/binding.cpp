#include "engine/ui/binding.hpp"

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

Component* Binding::resolve() const {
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
  NameTable in;
  target->inspect(in);
  const NameTable::Op* fn = in.findOp(op);
  if (!fn) {
    NameTable::OpResult r{false, std::string(target->typeName()) + " has no operation " + op};
    target->engine().log().line(r.text);
    return r;
  }
  std::vector<std::string> all = args;
  if (all.empty()) all = extra;
  NameTable::OpResult r = (*fn)(all);
  if (!r.ok) target->engine().log().line(r.text);
  return r;
}

void invokeAll(const std::vector<Binding>& bindings, const std::vector<std::string>& extra) {
  // Copy: an operation may change the control's own bindings or destroy it with its scene.
  const std::vector<Binding> copy = bindings;
  for (auto& b : copy) b.invoke(extra);
}

}  // namespace engine
