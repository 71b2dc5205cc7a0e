#pragma once
// The garage's name plate: shows the name of the vehicle the garage shows
// (GameManager.instance.currentVehicle), from the vehicle list.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Text;
}

namespace scenes {

class HomeVehicleLabel : public engine::Component {
  ENGINE_COMPONENT(HomeVehicleLabel)
 public:
  HomeVehicleLabel() { setHooks(kUpdate); }
  std::vector<std::string> names;  // by vehicle index
  engine::Text* nameText = nullptr;

  void update() override;
  ENGINE_NAMED(HomeVehicleLabel);
};

}  // namespace scenes
