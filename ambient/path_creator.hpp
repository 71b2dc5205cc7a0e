#pragma once
// Owns one authored path and the colours and sizes the path tool draws it with.

#include <optional>

#include "ambient/path_c.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PathCreator : public engine::Component {
  ENGINE_COMPONENT(PathCreator)
 public:
  std::optional<PathC> path;                                        // none until CreatePath
  engine::Color anchorCol{1, 0, 0, 1};                              // anchor handle colour
  engine::Color controlCol{1, 1, 1, 1};                             // control handle colour
  engine::Color segmentCol{0, 1, 0, 1};                             // segment line colour
  engine::Color selectedSegmentCol{1, 0.92156863f, 0.015686275f, 1};  // selected segment colour
  float anchorDiameter = 0.1f;                                      // anchor handle size, metres
  float controlDiameter = 0.075f;                                   // control handle size, metres
  bool displayControlPoints = true;                                 // draw the control handles

  // A new one-segment path centred on the object's (x, y); z is dropped.
  void CreatePath();
  // What the editor's reset does (also when the component is first added): a new path.
  void Reset() { CreatePath(); }
  ENGINE_NAMED(PathCreator);
};
