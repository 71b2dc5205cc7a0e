#pragma once
// Draws a mesh at its object's pose and scale, in a colour. Small things are left out sooner than
// large ones: whatever would be under a couple of pixels across is not drawn (it fades into the fog
// first), so a far drone costs nothing while a far tower stays.

#include <memory>

#include "engine/assets/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<Mesh> mesh;  // shared between clones
  Color color = Color::white();
  bool castShadows = true;
  // Metres: the radius of the separate things a merged mesh holds (a town's lamps), by which its
  // far parts are left out; 0 takes the mesh's own bounding radius.
  float detailRadius = 0;
  // Every triangle faces out (counter-clockwise seen from outside) and no back is ever seen, so
  // back faces are skipped before they are rasterised. Only for closed meshes.
  bool closed = false;
};

}  // namespace engine
