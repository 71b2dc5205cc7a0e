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
