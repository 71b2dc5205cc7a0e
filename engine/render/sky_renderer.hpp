#pragma once
// Paints a Sky's gradient behind everything: drawn after the opaque world, on the far plane with
// the depth test, so it shades only the pixels the world left empty (no depth written).

#include "engine/core/vec3.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/gl_unit_quad.hpp"

namespace engine {

class Log;
class Sky;

class SkyRenderer {
 public:
  // Builds the shader and the quad; false (logged) when the driver refuses them.
  bool init(Log& log);
  // Whether draw() paints (its shader was built).
  bool ready() const { return m_ready; }
  // `right`, `up`, `forward`: the camera's axes; `tanHalfFov` vertical; `sunDir` the way light travels.
  void draw(const Sky& sky, Vec3 right, Vec3 up, Vec3 forward, float tanHalfFov, float aspect, Vec3 sunDir);

 private:
  GlShader m_shader;
  GlUnitQuad m_quad;
  bool m_ready = false;
};

}  // namespace engine
