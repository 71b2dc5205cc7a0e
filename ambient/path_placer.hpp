#pragma once
// The sampling settings for placing objects along a path; it has no operations of its own.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PathPlacer : public engine::Component {
  ENGINE_COMPONENT(PathPlacer)
 public:
  float spacing = 0.1f;    // metres between placed objects, > 0
  float resolution = 1;    // curve samples per 0.1 m of estimated length, > 0
  ENGINE_NAMES_INLINE(PathPlacer) {
    ENGINE_FIELD(spacing);
    ENGINE_FIELD(resolution);
  }
};
