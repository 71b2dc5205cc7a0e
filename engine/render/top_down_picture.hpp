#pragma once
// A picture of meshes seen from straight above, rasterised by code: every triangle facing up is
// painted in its vertex colour times its renderer's colour, higher triangles over lower ones. The
// minimap samples it around the followed object.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

class MeshRenderer;

class TopDownPicture {
 public:
  // Paints `renderers` (at their objects' world poses) at `pixelsPerMetre`, with `margin` metres of
  // `background` around their extent. Nothing to paint gives a 1 x 1 picture of the background.
  TopDownPicture(const std::vector<const MeshRenderer*>& renderers, float pixelsPerMetre, Color background,
                 float margin = 20);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // The colour at a world point (x, z); the background outside the picture.
  Color sample(float x, float z) const;

 private:
  void paintTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);

  int m_width = 1, m_height = 1;
  float m_minX = 0, m_minZ = 0, m_scale = 1;  // world (x, z) -> pixel: (x - minX) * scale
  Color m_background;
  std::vector<std::uint32_t> m_pixels;  // RGBA8, rows along +Z
};

}  // namespace engine
