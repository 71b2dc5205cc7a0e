#pragma once
// Shows a picture drawn at random from a list each time its object is enabled (the exit panel's
// advertised game).

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Image;
}

class RandomSelect : public engine::Component {
  ENGINE_COMPONENT(RandomSelect)
 public:
  std::vector<std::string> ExitAdImage;  // sprite names to choose from; at least one
  engine::Image* ExitAd = nullptr;       // where the chosen picture is shown
  int num = 0;                           // index of the picture shown last

  void onEnable() override;
  ENGINE_NAMED(RandomSelect);
};
