/*
 * Shades the sky by rebuilding a view ray for each pixel of a full-view quad. init() must succeed
 * before draw() does anything. draw() passes the camera's axes scaled to the view's edges, so the
 * fragment shader needs no matrix, and it changes GL depth and blend state on the way.
 */
#include "engine/render/sky_renderer.hpp"

#include "engine/render/sky.hpp"

namespace engine {

namespace {
const char* const kSkyVertex = R"(
in vec2 aPosition;
out vec2 vNdc;
void main() {
  vNdc = aPosition * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// Rays below the horizon clamp to the horizon colour. The power 0.55 brings the zenith in early:
// at up = 0.25 the mix is already about 47 percent. Of the two sun terms, power 12 makes a wide
// halo and power 300 a small bright core.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGlowColor;
uniform float uGlow;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
  float sun = max(dot(dir, uToSun), 0.0);
  c += uGlowColor * uGlow * (pow(sun, 12.0) * 0.6 + pow(sun, 300.0) * 1.5);
  fragColor = vec4(c, 1.0);
}
)";

void set3(GlShader& s, const char* name, Vec3 v) { glUniform3f(s.uniform(name), v.x, v.y, v.z); }
void set3(GlShader& s, const char* name, Color c) { glUniform3f(s.uniform(name), c.r, c.g, c.b); }
}  // namespace

bool SkyRenderer::init(Log& log) {
  m_ready = m_shader.build("sky", kSkyVertex, kSkyFragment, {"aPosition"}, log);
  if (m_ready) m_quad.create();
  return m_ready;
}

void SkyRenderer::draw(const Sky& sky, Vec3 right, Vec3 up, Vec3 forward, float tanHalfFov, float aspect, Vec3 sunDir) {
  if (!m_ready) return;
  // Drawn after the opaque world with the depth test: a pixel the world covers fails the test
  // before its (costly) sky shading runs.
  glEnable(GL_DEPTH_TEST);
  // The quad's depth is exactly 1.0, the same as the usual cleared depth, so GL_LESS would reject
  // the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  m_shader.use();
  // Scaled so that vNdc = 1 reaches the view's edge; with a 90 degree vertical field tanHalfFov is
  // 1, and the top ray is forward + up.
  set3(m_shader, "uRight", right * (tanHalfFov * aspect));
  set3(m_shader, "uUp", up * tanHalfFov);
  set3(m_shader, "uForward", forward);
  set3(m_shader, "uHorizon", sky.horizon);
  set3(m_shader, "uZenith", sky.zenith);
  set3(m_shader, "uGlowColor", sky.sunGlow);
  glUniform1f(m_shader.uniform("uGlow"), sky.glow);
  // The shader wants the direction towards the sun, and does not normalise it, so `sunDir` should
  // have unit length.
  set3(m_shader, "uToSun", sunDir * -1.0f);
  m_quad.draw();
  // Depth function and writes go back to the usual values; blending stays off and the depth test
  // on.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
