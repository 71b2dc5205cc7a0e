/*
 * Stores named integers and flags and tells one listener when a value really changes. The two
 * setters share a pattern: insert or compare, return early if a reader would see no difference,
 * and otherwise call changed. Integers and flags live in separate maps, so one name can hold both.
 */
#include "engine/anim/animator.hpp"

#include "engine/scene/name_table.hpp"

namespace engine {

void Animator::setInteger(const std::string& name, int value) {
  // try_emplace leaves an existing entry alone, and `added` tells the two cases apart. A first
  // value of 0 is stored without a call, so it still shows up in describeParameters.
  auto [it, added] = m_integers.try_emplace(name, value);
  if (!added) {
    if (it->second == value) return;
    it->second = value;
  } else if (value == 0) {
    return;  // an unknown parameter already read 0
  }
  changed(name);
}

int Animator::getInteger(const std::string& name) const {
  auto it = m_integers.find(name);
  return it == m_integers.end() ? 0 : it->second;
}

void Animator::setBool(const std::string& name, bool value) {
  auto [it, added] = m_bools.try_emplace(name, value);
  if (!added) {
    if (it->second == value) return;
    it->second = value;
  } else if (!value) {
    return;  // an unknown parameter already read false
  }
  changed(name);
}

bool Animator::getBool(const std::string& name) const {
  auto it = m_bools.find(name);
  return it != m_bools.end() && it->second;
}

std::string Animator::describeParameters() const {
  std::map<std::string, std::string> all;
  for (auto& [k, v] : m_integers) all[k] = toText(v);
  // A flag with the same name as an integer replaces it in this text.
  for (auto& [k, v] : m_bools) all[k] = toText(v);
  std::string out;
  for (auto& [k, v] : all) out += (out.empty() ? "" : "; ") + k + "=" + v;
  return out;
}

void Animator::changed(const std::string& name) {
  if (onParameterChanged) {
    auto listener = onParameterChanged;  // the listener may replace itself
    listener(name);
  }
}

ENGINE_NAMES(Animator) {
  bind.computed("parameters", [](Animator& self) { return self.describeParameters(); });
  bind.op("SetInteger", &Animator::setInteger);
  bind.op("SetBool", &Animator::setBool);
}

}  // namespace engine
