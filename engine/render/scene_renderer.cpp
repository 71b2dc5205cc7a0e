#include "engine/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/platform/quality_settings.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

const char* const kLitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor * uTint;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec2 uShadowBias;
out vec4 fragColor;

float sunVisible(float ndl) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= uShadowBias.x + uShadowBias.y * (1.0 - ndl);
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * uShadowTexel, p.z));
  // Fade out towards the edge of the shadowed square so that its border never shows.
  vec2 edge = abs(p.xy - 0.5) * 2.0;
  return mix(s * 0.25, 1.0, smoothstep(0.75, 1.0, max(edge.x, edge.y)));
}

void main() {
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  float sky = uAmbient * (0.8 + 0.2 * n.y);
  vec3 light = vec3(sky) + uLightColor * ((1.0 - uAmbient) * ndl * sunVisible(ndl));
  vec3 color = vColor.rgb * light;
  float f = clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, f), vColor.a);
}
)";

const char* const kDepthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

constexpr int kShadowMapSize = 2048;  // texels per side
constexpr float kShadowDepth = 300;   // metres covered along the light, centred on the view

float maxAbs(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// A sphere against the six planes of a view-projection matrix (Gribb and Hartmann).
bool sphereInView(const Mat4& m, Vec3 c, float r) {
  for (int row = 0; row < 3; ++row)
    for (float sign : {1.0f, -1.0f}) {
      const float a = m.at(3, 0) + sign * m.at(row, 0), b = m.at(3, 1) + sign * m.at(row, 1);
      const float cc = m.at(3, 2) + sign * m.at(row, 2), d = m.at(3, 3) + sign * m.at(row, 3);
      const float len = std::sqrt(a * a + b * b + cc * cc);
      if (len > 0 && (a * c.x + b * c.y + cc * c.z + d) / len < -r) return false;
    }
  return true;
}

void setMat4(GlShader& s, const char* name, const Mat4& m) { glUniformMatrix4fv(s.uniform(name), 1, GL_FALSE, m.data()); }

}  // namespace

bool SceneRenderer::init(Log& log) {
  const bool ok = m_lit.build("lit", kLitVertex, kLitFragment, {"aPosition", "aNormal", "aColor"}, log) &&
                  m_depth.build("shadow depth", kDepthVertex, kDepthFragment, {"aPosition"}, log);
  m_sky.init(log);  // without it the background colour stays
  return ok;
}

SceneRenderer::Sun SceneRenderer::findSun(const Scene& scene) const {
  Sun sun;
  for (Light* l : scene.findComponents<Light>()) {
    if (!l->isActiveAndEnabled()) continue;
    sun.rotation = l->transform().rotation();
    sun.direction = normalize(sun.rotation * Vec3::forward());
    sun.color = l->color;
    sun.intensity = l->intensity;
    sun.ambient = clamp01(l->ambient);
    return sun;
  }
  // No light in the scene: a default sun from above and behind, so shapes still read.
  sun.direction = normalize(sun.direction);
  const Vec3 axis = Vec3::forward().cross(sun.direction);
  const float angle = std::acos(std::clamp(Vec3::forward().dot(sun.direction), -1.0f, 1.0f)) * kRadToDeg;
  sun.rotation = Quat::angleAxis(angle, normalize(axis));
  return sun;
}

void SceneRenderer::gather(const Scene& scene, const Mat4& viewProj, Vec3 eye, float limit) {
  m_items.clear();
  for (MeshRenderer* r : scene.findComponents<MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || r->color.a <= 0) continue;
    const GpuMesh* gpu = m_meshes.get(r->mesh);
    if (!gpu || gpu->indexCount == 0) continue;
    const Transform& t = r->transform();
    const Vec3 pos = t.position(), scale = t.lossyScale();
    const Quat rot = t.rotation();
    Item it;
    it.mesh = gpu;
    it.model = Mat4::trs(pos, rot, scale);
    it.normal = normalMatrix(rot, scale);
    it.color = r->color;
    it.center = it.model.transformPoint(gpu->center);
    it.radius = gpu->radius * maxAbs(scale);
    it.castShadows = r->castShadows;
    it.distance = (it.center - eye).length();
    it.inView = it.distance - it.radius <= limit && sphereInView(viewProj, it.center, it.radius);
    m_items.push_back(it);
  }
}

Mat4 SceneRenderer::drawShadows(const Sun& sun, Vec3 eye, Vec3 forward, float limit) {
  // The shadowed area is a square around a point ahead of the camera, where the eye looks most;
  // further away the fog takes over.
  const float half = std::clamp(limit * 0.3f, 20.0f, 70.0f);
  const Vec3 focus = eye + forward * (half * 0.6f);
  // Snap the centre to whole texels seen from the light, so shadows do not shimmer as the camera moves.
  const float texel = 2 * half / static_cast<float>(kShadowMapSize);
  Vec3 local = sun.rotation.inverse() * focus;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 center = sun.rotation * local;
  const Mat4 lightView = Mat4::view(center - sun.direction * (kShadowDepth / 2), sun.rotation);
  const Mat4 lightViewProj = Mat4::ortho(-half, half, -half, half, 0, kShadowDepth) * lightView;

  m_shadowMap.ensure(kShadowMapSize);
  m_shadowMap.bindForDrawing();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  m_depth.use();
  setMat4(m_depth, "uLightViewProj", lightViewProj);
  for (const Item& it : m_items) {
    if (!it.castShadows || it.color.a < 0.5f) continue;
    if (!sphereInView(lightViewProj, it.center, it.radius)) continue;
    setMat4(m_depth, "uModel", it.model);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return lightViewProj;
}

void SceneRenderer::drawItems(bool transparent) {
  m_order.clear();
  for (const Item& it : m_items)
    if (it.inView && (it.color.a < 0.999f) == transparent) m_order.push_back(&it);
  // Opaque near to far (early depth rejection), transparent far to near (correct blending).
  std::sort(m_order.begin(), m_order.end(), [transparent](const Item* a, const Item* b) {
    return transparent ? a->distance > b->distance : a->distance < b->distance;
  });
  for (const Item* it : m_order) {
    setMat4(m_lit, "uModel", it->model);
    glUniformMatrix3fv(m_lit.uniform("uNormalMatrix"), 1, GL_FALSE, it->normal.data());
    glUniform4f(m_lit.uniform("uTint"), it->color.r, it->color.g, it->color.b, it->color.a);
    glBindVertexArray(it->mesh->vao);
    glDrawElements(GL_TRIANGLES, it->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  m_lastDrawn += static_cast<int>(m_order.size());
}

void SceneRenderer::draw(const Scene& scene, const QualityLevel& quality, int width, int height, const Camera* view) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  m_lastDrawn = 0;
  m_lastShadows = false;
  const Camera* cam = view ? view : Camera::main(scene);
  const Sky* skyBox = nullptr;
  for (Sky* k : scene.findComponents<Sky>())
    if (k->isActiveAndEnabled()) {
      skyBox = k;
      break;
    }
  const Color sky = skyBox ? skyBox->horizon : cam ? cam->background : Color{0.08f, 0.09f, 0.11f, 1};
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam || !m_lit.ready()) return;

  const Vec3 eye = cam->transform().position();
  const Quat rot = cam->transform().rotation();
  const float nearPlane = std::max(cam->nearClipPlane, 0.01f);
  const float limit = std::max(std::min(cam->farClipPlane, quality.drawDistance), nearPlane * 2);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const float fov = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
  const Mat4 viewProj = Mat4::perspective(fov, aspect, nearPlane, limit) * Mat4::view(eye, rot);
  gather(scene, viewProj, eye, limit);

  const Sun sun = findSun(scene);
  if (skyBox)
    m_sky.draw(*skyBox, rot * Vec3::right(), rot * Vec3::up(), rot * Vec3::forward(), std::tan(fov * 0.5f * kDegToRad),
               aspect, sun.direction);
  Mat4 lightViewProj;
  const bool shadows = quality.shadows && m_depth.ready();
  if (shadows) {
    lightViewProj = drawShadows(sun, eye, normalize(rot * Vec3::forward()), limit);
    m_lastShadows = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
  }

  m_lit.use();
  setMat4(m_lit, "uViewProj", viewProj);
  setMat4(m_lit, "uLightViewProj", lightViewProj);
  glUniform3f(m_lit.uniform("uLightDir"), sun.direction.x, sun.direction.y, sun.direction.z);
  const float k = std::max(sun.intensity, 0.0f);
  glUniform3f(m_lit.uniform("uLightColor"), sun.color.r * k, sun.color.g * k, sun.color.b * k);
  glUniform1f(m_lit.uniform("uAmbient"), sun.ambient);
  glUniform3f(m_lit.uniform("uEye"), eye.x, eye.y, eye.z);
  glUniform3f(m_lit.uniform("uFogColor"), sky.r, sky.g, sky.b);
  glUniform2f(m_lit.uniform("uFog"), limit * 0.55f, limit);
  glUniform1i(m_lit.uniform("uShadows"), shadows ? 1 : 0);
  glUniform1i(m_lit.uniform("uShadowMap"), 0);
  const float half = std::clamp(limit * 0.3f, 20.0f, 70.0f);
  glUniform1f(m_lit.uniform("uShadowTexel"), 1.0f / kShadowMapSize);
  // Bias in depth units: a few centimetres, more on surfaces the light grazes.
  const float metre = 1.0f / kShadowDepth;
  glUniform2f(m_lit.uniform("uShadowBias"), 0.03f * metre * (half / 40), 0.12f * metre * (half / 40));
  glActiveTexture(GL_TEXTURE0);
  if (!m_shadowMap.texture()) m_shadowMap.ensure(1);  // the sampler always has a depth texture
  glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // meshes are made by code and not all close their backs
  glDisable(GL_BLEND);
  drawItems(false);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(true);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace engine
