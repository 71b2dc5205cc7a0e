#pragma once
// Drives a model's animation through named parameters: integers (a pose code) and on/off flags
// (a door open). A model listens to `onParameterChanged` and shows the matching pose; turning the
// component off (setEnabled(false)) stops the animation without losing the parameters.

#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.hpp"

namespace engine {

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  // Called with the parameter's name after its value changed.
  std::function<void(const std::string&)> onParameterChanged;

  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;  // 0 for an unknown parameter
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;    // false for an unknown parameter
  // "name=value; ..." sorted by name, integers as numbers and flags as true/false.
  std::string describeParameters() const;
  ENGINE_NAMED(Animator);

 private:
  void changed(const std::string& name);

  std::map<std::string, int> m_integers;
  std::map<std::string, bool> m_bools;
};

}  // namespace engine
