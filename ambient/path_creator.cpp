/*
 * Starts a path at the object's position and publishes the drawing settings, the path's counts and
 * CreatePath by name.
 */
#include "ambient/path_creator.hpp"

#include "engine/scene/transform.hpp"

void PathCreator::CreatePath() {
  const engine::Vec3 p = transform().position();
  // Replaces a path already held, along with its edits and flags.
  path.emplace(engine::Vec2{p.x, p.y});
}

ENGINE_NAMES(PathCreator) {
  ENGINE_FIELD(anchorCol);
  ENGINE_FIELD(controlCol);
  ENGINE_FIELD(segmentCol);
  ENGINE_FIELD(selectedSegmentCol);
  ENGINE_FIELD(anchorDiameter);
  ENGINE_FIELD(controlDiameter);
  ENGINE_FIELD(displayControlPoints);
  // Reads 0 until a path exists.
  bind.computed("NumPoints", [](PathCreator& self) { return engine::toText(self.path ? self.path->NumPoints() : 0); });
  bind.computed("NumSegments",
                [](PathCreator& self) { return engine::toText(self.path ? self.path->NumSegments() : 0); });
  ENGINE_OP(CreatePath);
}
