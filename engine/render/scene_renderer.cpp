#include "engine/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/services/services.hpp"
#include "engine/platform/quality_settings.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// The lit shaders come in variants, so that a fragment runs only what its quality level draws (a
// software rasteriser runs every line of a shader for every fragment, branch taken or not):
// SHADOWS looks the sun up in the shadow map, SHADOW_TAPS (1 or 3) is how many filtered
// lookups soften each shadow's edge (three in a triangle blur it about as evenly as four in a
// square, for three quarters of the lookups).
// Light is worked out per vertex (sky light and the sun's share), exact for the flat faces the
// game's meshes are made of; a fragment only adds the sun's shadow and the fog. The fog needs the
// distance per fragment, since one ground triangle can span the whole view.
const char* const kLitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
#ifdef SHADOWS
uniform vec2 uShadowBias;
#endif
out vec3 vToEye;
out vec4 vSky;  // the light that every fragment gets, and the alpha
#ifdef SHADOWS
out vec3 vSun;
out vec3 vShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vToEye = world.xyz - uEye;
  vec3 n = normalize(uNormalMatrix * aNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vec4 color = aColor * uTint;
  vec3 sun = uLightColor * ((1.0 - uAmbient) * ndl) * color.rgb;
  vSky = vec4(vec3(uAmbient * (0.8 + 0.2 * n.y)) * color.rgb, color.a);
#ifdef SHADOWS
  vSun = sun;
  // The orthographic light needs no divide: the map's coordinates and the biased depth are linear
  // over a triangle, so they are worked out here, once a vertex.
  vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
  vShadow.z -= uShadowBias.x + uShadowBias.y * (1.0 - ndl);
#else
  vSky.rgb += sun;
#endif
  gl_Position = uViewProj * world;
}
)";

// Each input a fragment reads costs it an interpolation, so the colour's alpha rides with the
// sky light rather than in a colour of its own.
const char* const kLitFragment = R"(
in vec3 vToEye;
in vec4 vSky;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;

// Outside the square the edge fade alone gives 1 (the map's edge texels are read, then faded out),
// so no test for it; a point beyond the light's depth range compares against its clamped depth.
float sunVisible() {
  vec3 p = vShadow.xyz;
#if SHADOW_TAPS == 3
  float s = texture(uShadowMap, vec3(p.xy + vec2(0.0, 0.95) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.82, -0.48) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.82, -0.48) * uShadowTexel, p.z));
  s *= 1.0 / 3.0;
#else
  float s = texture(uShadowMap, p);  // the filtered lookup blends four texels' tests
#endif
  // Fade out towards the edge of the shadowed square so that its border never shows.
  vec2 edge = abs(p.xy - 0.5) * 2.0;
  return mix(s, 1.0, smoothstep(0.75, 1.0, max(edge.x, edge.y)));
}
#endif

void main() {
#ifdef SHADOWS
  vec3 color = vSky.rgb + vSun * sunVisible();
#else
  vec3 color = vSky.rgb;
#endif
  float f = clamp((length(vToEye) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, f), vSky.a);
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

constexpr float kShadowDepth = 300;  // metres covered along the light, centred on the view
constexpr float kShadowReach = 2.5f;  // how far a shadowed receiver can be, in square halves from the eye
// Texels drawn beyond the receivers' reach on the map: the soft lookups reach about two across.
constexpr int kShadowMargin = 3;
// A thing whose bounding radius would be under this many pixels of the target is not drawn: a
// drone 150 m away is a speck that costs as many triangles as near. The cut follows the
// resolution, so a higher quality level draws small things farther.
constexpr float kMinRadiusPixels = 2;
// A small thing fades into the fog from this share of its cut on, so it never pops out.
constexpr float kCutFogStart = 0.6f;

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
  const std::vector<std::string> attributes{"aPosition", "aNormal", "aColor"};
  // Plain, shadows with one filtered lookup, shadows with three.
  const char* const defines[kLitVariants] = {"", "#define SHADOWS\n#define SHADOW_TAPS 1\n",
                                             "#define SHADOWS\n#define SHADOW_TAPS 3\n"};
  for (int i = 0; i < kLitVariants; ++i)
    if (!m_lit[i].build("lit", std::string(defines[i]) + kLitVertex, std::string(defines[i]) + kLitFragment, attributes,
                        log))
      return false;
  const bool ok = m_depth.build("shadow depth", kDepthVertex, kDepthFragment, {"aPosition"}, log);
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
    sun.shadowDistance = std::max(l->shadowDistance, 0.0f);
    return sun;
  }
  // No light in the scene: a default sun from above and behind, so shapes still read.
  sun.direction = normalize(sun.direction);
  const Vec3 axis = Vec3::forward().cross(sun.direction);
  const float angle = std::acos(std::clamp(Vec3::forward().dot(sun.direction), -1.0f, 1.0f)) * kRadToDeg;
  sun.rotation = Quat::angleAxis(angle, normalize(axis));
  return sun;
}

void SceneRenderer::gatherMotion(const Scene& scene) {
  m_motion.clear();
  const auto* physics = scene.findExtension<PhysicsWorld>();
  if (!physics) return;
  physics->drawnPoses(static_cast<float>(scene.engine().time().interpolation()), m_poses);
  for (const DrawnPose& d : m_poses) {
    // The move from the step's pose to the drawn one: turn about the step's position, then shift.
    const Quat turn = d.rotation * d.transform->rotation().inverse();
    m_motion[d.transform] = {turn, d.position, d.transform->position()};
  }
}

void SceneRenderer::applyMotion(const Transform& t, Vec3& pos, Quat& rot) const {
  if (m_motion.empty()) return;
  for (const Transform* a = &t; a; a = a->parent()) {
    const auto it = m_motion.find(a);
    if (it == m_motion.end()) continue;
    const Motion& m = it->second;
    pos = m.to + m.turn * (pos - m.from);
    rot = normalize(m.turn * rot);
    return;
  }
}

void SceneRenderer::gather(const Scene& scene, const Mat4& viewProj, Vec3 eye, float limit, float focal) {
  m_items.clear();
  gatherMotion(scene);
  for (MeshRenderer* r : scene.findComponents<MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || r->color.a <= 0) continue;
    const GpuMesh* gpu = m_meshes.get(r->mesh);
    if (!gpu || gpu->indexCount == 0) continue;
    const Transform& t = r->transform();
    Vec3 pos = t.position();
    const Vec3 scale = t.lossyScale();
    Quat rot = t.rotation();
    applyMotion(t, pos, rot);
    Item it;
    it.mesh = gpu;
    it.model = Mat4::trs(pos, rot, scale);
    it.normal = normalMatrix(rot, scale);
    it.color = r->color;
    it.center = it.model.transformPoint(gpu->center);
    it.scale = maxAbs(scale);
    it.radius = gpu->radius * it.scale;
    it.castShadows = r->castShadows;
    it.closed = r->closed;
    it.flipped = scale.x * scale.y * scale.z < 0;
    const float detail = r->detailRadius > 0 ? r->detailRadius * it.scale : it.radius;
    it.cut = std::min(limit, detail * focal / kMinRadiusPixels);
    it.distance = (it.center - eye).length();
    it.inView = it.distance - it.radius <= it.cut && sphereInView(viewProj, it.center, it.radius);
    m_items.push_back(it);
  }
}

SceneRenderer::ShadowFrame SceneRenderer::shadowFrame(const Sun& sun, const QualityLevel& quality, Quat view,
                                                      float tanHalfFov, float aspect) const {
  // The shadowed area is a square around a point ahead of the camera, where the eye looks most;
  // further away the fog takes over. A light that asks for a smaller square gets a map as much
  // smaller, so that a texel covers as much ground as at full size (or a little less).
  ShadowFrame f;
  const float full = std::clamp(m_limit * 0.3f, 20.0f, 70.0f);
  f.half = sun.shadowDistance > 0 ? std::min(sun.shadowDistance, full) : full;
  const int size = std::clamp(quality.shadowMapSize, 256, 4096);
  f.mapSize = std::max(256, static_cast<int>(std::ceil(static_cast<float>(size) * f.half / full / 64)) * 64);
  const Vec3 forward = normalize(view * Vec3::forward());
  const Vec3 focus = m_eye + forward * (f.half * 0.6f);
  // Snap the centre to whole texels seen from the light, so shadows do not shimmer as the camera moves.
  const float texel = 2 * f.half / static_cast<float>(f.mapSize);
  Vec3 local = sun.rotation.inverse() * focus;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 center = sun.rotation * local;
  const Mat4 lightView = Mat4::view(center - sun.direction * (kShadowDepth / 2), sun.rotation);
  f.lightViewProj = Mat4::ortho(-f.half, f.half, -f.half, f.half, 0, kShadowDepth) * lightView;
  // The camera's view up to the farthest a shadowed point can be, as the light sees it.
  f.minX = f.minY = 1;
  f.maxX = f.maxY = -1;
  const Vec3 right = view * Vec3::right() * (tanHalfFov * aspect), up = view * Vec3::up() * tanHalfFov;
  for (float d : {0.0f, kShadowReach * f.half})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const Vec3 p = f.lightViewProj.transformPoint(m_eye + (forward + right * sx + up * sy) * d);
        f.minX = std::min(f.minX, p.x);
        f.maxX = std::max(f.maxX, p.x);
        f.minY = std::min(f.minY, p.y);
        f.maxY = std::max(f.maxY, p.y);
      }
  f.minX = std::max(f.minX, -1.0f);
  f.minY = std::max(f.minY, -1.0f);
  f.maxX = std::min(f.maxX, 1.0f);
  f.maxY = std::min(f.maxY, 1.0f);
  return f;
}

void SceneRenderer::drawShadows(const ShadowFrame& f) {
  m_shadowMap.ensure(f.mapSize);
  // Only the texels where a receiver in view can look are cleared and drawn (the rest of the map
  // is never read), with a margin for the filtered lookups' reach.
  auto texel = [&](float ndc, int margin) {
    return std::clamp(static_cast<int>(std::floor((ndc + 1) * 0.5f * static_cast<float>(f.mapSize))) + margin, 0,
                      f.mapSize);
  };
  m_shadowMap.bindForDrawing(texel(f.minX, -kShadowMargin), texel(f.minY, -kShadowMargin),
                             texel(f.maxX, kShadowMargin + 1), texel(f.maxY, kShadowMargin + 1));
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  m_depth.use();
  setMat4(m_depth, "uLightViewProj", f.lightViewProj);
  // Closed casters skip their back faces here too: the faces turned to the light are nearer to it
  // along every ray, so the map holds the same depths for half the triangles.
  endCulling();
  m_square = &f;
  for (Item& it : m_items) {
    // The item's footprint seen from the light, in the light view's x and y.
    const Vec3 p = f.lightViewProj.transformPoint(it.center);
    const float r = it.radius / f.half;
    it.shadowed = inSquare(it.center, it.radius);
    if (!it.castShadows || it.color.a < 0.5f) continue;
    if (p.x + r < f.minX || p.x - r > f.maxX || p.y + r < f.minY || p.y - r > f.maxY) continue;
    // What is too small to be drawn casts no shadow either.
    if (it.distance - it.radius > it.cut || !sphereInView(f.lightViewProj, it.center, it.radius)) continue;
    setMat4(m_depth, "uModel", it.model);
    setCulling(it);
    glBindVertexArray(it.mesh->vao);
    drawParts(it, f.lightViewProj, m_eye, it.cut < m_limit ? it.cut : std::numeric_limits<float>::infinity(),
              Parts::All);
  }
  endCulling();
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::prepareLit(GlShader& lit, const Sun& sun, Color fog, const ShadowFrame* shadow) {
  lit.use();
  setMat4(lit, "uViewProj", m_viewProj);
  glUniform3f(lit.uniform("uLightDir"), sun.direction.x, sun.direction.y, sun.direction.z);
  const float k = std::max(sun.intensity, 0.0f);
  glUniform3f(lit.uniform("uLightColor"), sun.color.r * k, sun.color.g * k, sun.color.b * k);
  glUniform1f(lit.uniform("uAmbient"), sun.ambient);
  glUniform3f(lit.uniform("uEye"), m_eye.x, m_eye.y, m_eye.z);
  glUniform3f(lit.uniform("uFogColor"), fog.r, fog.g, fog.b);
  // Fog from 55 % of the draw limit to all of it: its start and one over its length.
  glUniform2f(lit.uniform("uFog"), m_limit * 0.55f, 1.0f / std::max(m_limit * 0.45f, 0.001f));
  if (!shadow) return;
  setMat4(lit, "uLightViewProj", shadow->lightViewProj);
  glUniform1i(lit.uniform("uShadowMap"), 0);
  glUniform1f(lit.uniform("uShadowTexel"), 1.0f / static_cast<float>(shadow->mapSize));
  // Bias in depth units: a few centimetres, more on surfaces the light grazes (and where a
  // coarser map makes each texel cover more ground).
  const float metre = 1.0f / kShadowDepth, coarse = std::max(1.0f, 2048.0f / static_cast<float>(shadow->mapSize));
  const float scale = metre * (shadow->half / 40) * coarse;
  glUniform2f(lit.uniform("uShadowBias"), 0.03f * scale, 0.12f * scale);
}

void SceneRenderer::drawItems(GlShader& shadowedLit, GlShader& plainLit, bool transparent) {
  m_order.clear();
  for (const Item& it : m_items)
    if (it.inView && (it.color.a < 0.999f) == transparent) m_order.push_back(&it);
  // Opaque near to far (early depth rejection), transparent far to near (correct blending).
  std::sort(m_order.begin(), m_order.end(), [transparent](const Item* a, const Item* b) {
    return transparent ? a->distance > b->distance : a->distance < b->distance;
  });
  m_current = nullptr;
  for (const Item* it : m_order) {
    // Wholly outside the shadowed square the lookups would all answer "lit": the plain variant
    // gives the same colour without them. A large mesh drawn by parts takes the plain variant for
    // the parts that lie outside (the far town, the horizon), where most of its pixels are.
    setCulling(*it);
    glBindVertexArray(it->mesh->vao);
    if (!it->shadowed || &shadowedLit == &plainLit) {
      m_lastTriangles += drawWith(plainLit, *it, Parts::All);
    } else if (it->mesh->parts.size() <= 1) {
      m_lastTriangles += drawWith(shadowedLit, *it, Parts::All);
    } else {
      m_lastTriangles += drawWith(shadowedLit, *it, Parts::InSquare);
      m_lastTriangles += drawWith(plainLit, *it, Parts::OutsideSquare);
    }
  }
  endCulling();
  m_lastDrawn += static_cast<int>(m_order.size());
}

long SceneRenderer::drawWith(GlShader& lit, const Item& it, Parts which) {
  if (&lit != m_current) {
    lit.use();
    m_current = &lit;
  }
  setMat4(lit, "uModel", it.model);
  glUniformMatrix3fv(lit.uniform("uNormalMatrix"), 1, GL_FALSE, it.normal.data());
  glUniform4f(lit.uniform("uTint"), it.color.r, it.color.g, it.color.b, it.color.a);
  setFog(lit, it.cut);
  return drawParts(it, m_viewProj, m_eye, it.cut, which);
}

bool SceneRenderer::inSquare(Vec3 center, float radius) const {
  if (!m_square) return false;
  const Vec3 p = m_square->lightViewProj.transformPoint(center);
  const float r = radius / m_square->half;
  return std::fabs(p.x) - r < 1 && std::fabs(p.y) - r < 1;
}

void SceneRenderer::setFog(GlShader& lit, float cut) {
  if (&lit == m_fogShader && cut == m_fogCut) return;
  m_fogShader = &lit;
  m_fogCut = cut;
  // The view's fog runs from 55 % of the draw limit to all of it; a small thing's ends at its cut.
  const float start = std::min(m_limit * 0.55f, cut * kCutFogStart), end = std::min(m_limit, cut);
  glUniform2f(lit.uniform("uFog"), start, 1.0f / std::max(end - start, 0.001f));
}

void SceneRenderer::setCulling(const Item& it) {
  // The view turns the eye's +Z into OpenGL's -Z, a mirroring: a face that winds counter-clockwise
  // seen from outside shows clockwise on screen, unless the object's own scale mirrors it back.
  const int front = !it.closed ? 0 : it.flipped ? GL_CCW : GL_CW;
  if (front == m_culling) return;
  if (front == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    if (m_culling == 0) glEnable(GL_CULL_FACE);
    glFrontFace(static_cast<GLenum>(front));
  }
  m_culling = front;
}

void SceneRenderer::endCulling() {
  m_culling = 0;
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

long SceneRenderer::drawParts(const Item& it, const Mat4& viewProj, Vec3 eye, float limit, Parts which) const {
  const std::vector<GpuMeshPart>& parts = it.mesh->parts;
  if (parts.size() <= 1 && which == Parts::All) {
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    return it.mesh->indexCount / 3;
  }
  long triangles = 0;
  GLsizei first = 0, count = 0;  // the run of visible parts not yet drawn
  auto flush = [&] {
    if (count > 0)
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    triangles += count / 3;
    count = 0;
  };
  for (const GpuMeshPart& p : parts) {
    const Vec3 c = it.model.transformPoint(p.center);
    const float r = p.radius * it.scale;
    const bool wanted = which == Parts::All || inSquare(c, r) == (which == Parts::InSquare);
    if (!wanted || (c - eye).length() - r > limit || !sphereInView(viewProj, c, r)) {
      flush();
      continue;
    }
    if (count == 0) first = p.first;
    count += p.count;
  }
  flush();
  return triangles;
}

void SceneRenderer::draw(const Scene& scene, const QualityLevel& quality, int width, int height, const Camera* view) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  m_lastDrawn = 0;
  m_lastTriangles = 0;
  m_lastShadows = false;
  const Camera* cam = view ? view : Camera::main(scene);
  const Sky* skyBox = nullptr;
  for (Sky* k : scene.findComponents<Sky>())
    if (k->isActiveAndEnabled()) {
      skyBox = k;
      break;
    }
  const Color sky = skyBox ? skyBox->horizon : cam ? cam->background : Color{0.08f, 0.09f, 0.11f, 1};
  // A sky paints every pixel the world leaves empty, opaque, so then only the depth is cleared (a
  // colour clear would write every pixel once more).
  const bool skyFills = skyBox && cam && m_lit[0].ready() && m_sky.ready();
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(skyFills ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam || !m_lit[0].ready()) return;

  const Vec3 eye = cam->transform().position();
  const Quat rot = cam->transform().rotation();
  const float nearPlane = std::max(cam->nearClipPlane, 0.01f);
  const float limit = std::max(std::min(cam->farClipPlane, quality.drawDistance), nearPlane * 2);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const float fov = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
  const Mat4 viewProj = Mat4::perspective(fov, aspect, nearPlane, limit) * Mat4::view(eye, rot);
  gather(scene, viewProj, eye, limit, static_cast<float>(height) / (2 * std::tan(fov * 0.5f * kDegToRad)));
  m_viewProj = viewProj;
  m_eye = eye;
  m_limit = limit;

  const Sun sun = findSun(scene);
  const bool shadows = quality.shadows && m_depth.ready();
  const float tanHalfFov = std::tan(fov * 0.5f * kDegToRad);
  ShadowFrame shadow;
  m_square = nullptr;
  if (shadows) {
    shadow = shadowFrame(sun, quality, rot, tanHalfFov, aspect);
    drawShadows(shadow);
    m_lastShadows = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
  }

  GlShader& plainLit = m_lit[0];
  GlShader& shadowedLit = m_lit[shadows ? (quality.shadowTaps >= 4 ? 2 : 1) : 0];
  m_fogShader = nullptr;
  prepareLit(plainLit, sun, sky, nullptr);
  if (shadows) prepareLit(shadowedLit, sun, sky, &shadow);
  glActiveTexture(GL_TEXTURE0);
  if (!m_shadowMap.texture()) m_shadowMap.ensure(1);  // the sampler always has a depth texture
  glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // not all meshes close their backs: closed ones turn it on for themselves
  m_culling = 0;
  glDisable(GL_BLEND);
  drawItems(shadowedLit, plainLit, false);
  if (skyBox)
    m_sky.draw(*skyBox, rot * Vec3::right(), rot * Vec3::up(), rot * Vec3::forward(), tanHalfFov, aspect, sun.direction);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(shadowedLit, plainLit, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  m_square = nullptr;
}

}  // namespace engine
