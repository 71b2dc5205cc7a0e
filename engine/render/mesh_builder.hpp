#pragma once
// Builds flat-shaded triangle meshes by code: quads, boxes, prisms, pyramids, cones, ribbons along
// polylines, with per-vertex colours. Every face gets its own vertices so edges stay crisp, and
// every shape's faces wind counter-clockwise seen from outside, so a mesh of them can be drawn
// without its back faces (MeshRenderer::closed) where it is closed where seen.

#include <memory>
#include <vector>

#include "engine/assets/mesh.hpp"

namespace engine {

class MeshBuilder {
 public:
  // A quad a-b-c-d (counter-clockwise seen from the side it faces), one colour.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
  // A quad with one colour per corner (vertex-colour shading, e.g. noise on asphalt).
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd);
  void triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
  // A box of full extents `size` centred at `center`, turned by `yaw` degrees about +Y; no bottom
  // face (boxes stand on something).
  void box(Vec3 center, Vec3 size, Color color, float yaw = 0);
  // A box with its bottom face too, for things seen from below (a lamp's head).
  void closedBox(Vec3 center, Vec3 size, Color top, Color sides, Color bottom, float yaw = 0);
  // A box with separate colours for the top and the sides (kerbs, walls with a coping).
  void box(Vec3 center, Vec3 size, Color top, Color sides, float yaw = 0);
  // A gable roof over a `width` (X) by `depth` (Z) rectangle whose ridge runs along Z, `height` high.
  void gableRoof(Vec3 base, float width, float depth, float height, Color roof, Color gable, float yaw = 0);
  // A four-sided pyramid (hip roof) over a `width` by `depth` rectangle.
  void pyramid(Vec3 base, float width, float depth, float height, Color color, float yaw = 0);
  // A cone standing on `base` (trees, traffic cones), `segments` sides.
  void cone(Vec3 base, float radius, float height, Color color, int segments = 8);
  // An upright cylinder standing on `base` (trunks, poles); without its top when `cap` is false
  // (a trunk whose top is inside the crown).
  void cylinder(Vec3 base, float radius, float height, Color color, int segments = 8, bool cap = true);
  // A flat round plate at `center`, facing up (or down when `up` is false), `segments` corners.
  void disc(Vec3 center, float radius, Color color, int segments = 8, bool up = true);
  // A low-poly ball (tree crowns, bushes).
  void ball(Vec3 center, float radius, Color color);
  // A flat ribbon `width` wide along the polyline, at each point's height + `lift`, centred
  // `offset` metres to the right of the line (right = direction turned clockwise seen from above).
  void ribbon(const std::vector<Vec3>& line, float width, float offset, float lift, Color color);
  // Appends a finished mesh at a pose.
  void append(const Mesh& other, Vec3 offset, float yaw = 0);
  // Gives every triangle from index `firstIndex` on a back side (a copy facing the other way), so
  // that a thin piece (an awning, a roof's eaves) still shows from behind in a closed mesh.
  void twoSided(std::size_t firstIndex);

  bool empty() const { return m_mesh->positions.empty(); }
  std::size_t vertexCount() const { return m_mesh->positions.size(); }
  std::size_t indexCount() const { return m_mesh->indices.size(); }
  // The mesh built so far; the builder starts a new one.
  std::shared_ptr<Mesh> finish(const std::string& name);

 private:
  std::shared_ptr<Mesh> m_mesh = std::make_shared<Mesh>();
};

// Turns `v` by `yaw` degrees about +Y (0 faces +Z, 90 faces +X).
Vec3 turnYaw(Vec3 v, float yaw);
// A colour scaled by `k` (clamped to [0, 1]).
Color shade(Color c, float k);
// A deterministic value noise in [-1, 1] at a point of the ground plane, for vertex-colour texture.
float groundNoise(float x, float z);

}  // namespace engine
