#pragma once
// Draws the 3D world of a scene from its main camera: every active MeshRenderer, lit by the first
// active Light (diffuse + ambient), with vertex colours × renderer colour, fog towards the draw
// limit, and, when the quality level asks for it, shadows from a shadow map of the light. Behind
// it, the first active Sky's gradient (which then also gives the fog its colour).
// Whatever hangs under a moving physics body is drawn where the body is between its last two steps
// (the fixed clock's fraction), so that motion stays smooth at any frame rate.
// Objects beyond the draw limit (the quality's draw distance or the camera's far plane, whichever
// is nearer) or outside the view are not drawn, nor small ones where they would be under a couple
// of pixels across (they fade into the fog on the way); closed meshes skip their back faces.

#include <unordered_map>
#include <vector>

#include "engine/render/gl_shader.hpp"
#include "engine/render/gpu_mesh_cache.hpp"
#include "engine/render/mat4.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/shadow_map.hpp"
#include "engine/render/sky_renderer.hpp"

namespace engine {

class Log;
class Camera;
class Scene;
class Transform;
struct QualityLevel;

class SceneRenderer {
 public:
  // Builds the shaders; false (logged) when the driver refuses them.
  bool init(Log& log);
  // Draws into the bound target, which is `width` × `height` pixels (cleared to the sky first),
  // from `view`, or from the scene's main camera when `view` is null.
  void draw(const Scene& scene, const QualityLevel& quality, int width, int height, const Camera* view = nullptr);
  // How many renderers the last draw() drew in the view (for tests and the debug overlay).
  int lastDrawnCount() const { return m_lastDrawn; }
  // How many triangles the last draw() gave the rasteriser for the view (not the shadow map).
  long lastDrawnTriangles() const { return m_lastTriangles; }
  // Whether the last draw() drew a shadow map.
  bool lastDrewShadows() const { return m_lastShadows; }
  // Texels per side of the shadow map the last draw() drew, 0 without shadows.
  int lastShadowMapSize() const { return m_lastShadows ? m_shadowMap.size() : 0; }
  // Frees meshes that nobody holds any more (call now and then).
  void collectMeshes() { m_meshes.collect(); }

 private:
  struct Item {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    std::array<float, 9> normal{};
    Color color;
    Vec3 center;  // world bounding sphere
    float radius = 0;
    float scale = 1;  // the largest of the model's scales (the parts' spheres grow by it)
    bool castShadows = false;
    bool closed = false;   // back faces skipped
    bool flipped = false;  // a mirroring scale turns its triangles' winding round
    bool inView = false;
    bool shadowed = false;  // some of it lies in the shadowed square (else drawn without the lookups)
    float distance = 0;  // from the camera to the sphere's centre, metres
    float cut = 0;       // metres from the camera beyond which it (or its part) is not drawn
  };
  struct Sun {
    Vec3 direction{0.3f, -0.85f, 0.4f};  // the way the light travels, unit
    Quat rotation;
    Color color = Color::white();
    float intensity = 1;
    float ambient = 0.35f;
    float shadowDistance = 0;  // the light's, metres (0: from the draw distance)
  };
  // The square the sun's shadows are drawn in, seen from the light.
  struct ShadowFrame {
    Mat4 lightViewProj;
    float half = 0;   // metres, half the square's side
    int mapSize = 0;  // texels per side
    // The light view's x and y range (in [-1, 1]) where a receiver in the camera's view can lie: a
    // caster whose footprint is outside casts no shadow that shows, since shadows fall straight
    // along the light's z.
    float minX = -1, maxX = 1, minY = -1, maxY = 1;
  };

  // A moving body drawn between its last two physics steps: how its step pose maps to the drawn one.
  struct Motion {
    Quat turn;  // drawn rotation × step rotation⁻¹
    Vec3 to;    // drawn position, world metres
    Vec3 from;  // step position, world metres
  };

  void gatherMotion(const Scene& scene);
  // Moves a world pose under a moving body (the nearest such ancestor, or the object itself) to
  // where that body is drawn.
  void applyMotion(const Transform& t, Vec3& pos, Quat& rot) const;
  // `focal` is pixels of the target per metre at one metre's distance, by which small things are
  // left out.
  void gather(const Scene& scene, const Mat4& viewProj, Vec3 eye, float limit, float focal);
  Sun findSun(const Scene& scene) const;
  ShadowFrame shadowFrame(const Sun& sun, const QualityLevel& quality, Quat view, float tanHalfFov, float aspect) const;
  void drawShadows(const ShadowFrame& frame);
  // The frame's uniforms of one lit variant (`shadow` null for the one without shadows).
  void prepareLit(GlShader& lit, const Sun& sun, Color fog, const ShadowFrame* shadow);
  // Opaque or transparent items in view, those in the shadowed square with `shadowedLit`.
  void drawItems(GlShader& shadowedLit, GlShader& plainLit, bool transparent);
  // Fog for one item: the view's, or one that ends where a small item stops being drawn.
  void setFog(GlShader& lit, float cut);
  // Back-face culling on for closed items, their front faces' winding read the way their scale leaves it.
  void setCulling(const Item& it);
  // Culling off again, front faces counter-clockwise (as every other pass expects).
  void endCulling();
  // Which parts of a mesh a draw takes: all, or those whose sphere meets the shadowed square, or
  // the others.
  enum class Parts { All, InSquare, OutsideSquare };
  // Draws the parts of `it` that are in `viewProj`'s view and within `limit` metres of `eye`,
  // neighbouring parts in one call; returns how many triangles it gave.
  long drawParts(const Item& it, const Mat4& viewProj, Vec3 eye, float limit, Parts which) const;
  // Draws `it`'s parts with the lit variant `lit`, its uniforms set first; returns the triangles.
  long drawWith(GlShader& lit, const Item& it, Parts which);
  // Whether a world sphere meets the shadowed square seen from the light (false without shadows).
  bool inSquare(Vec3 center, float radius) const;

  static constexpr int kLitVariants = 3;  // no shadows, shadows with one lookup, with four
  GlShader m_lit[kLitVariants];
  GlShader m_depth;
  SkyRenderer m_sky;
  GpuMeshCache m_meshes;
  ShadowMap m_shadowMap;
  std::vector<Item> m_items;
  std::vector<DrawnPose> m_poses;
  std::unordered_map<const Transform*, Motion> m_motion;
  std::vector<const Item*> m_order;
  Mat4 m_viewProj;  // the view being drawn, its eye and draw limit
  Vec3 m_eye;
  float m_limit = 0;
  const ShadowFrame* m_square = nullptr;  // this draw's shadowed square, while it draws
  const GlShader* m_current = nullptr;    // the lit variant in use
  const GlShader* m_fogShader = nullptr;  // the shader and cut the fog uniform was last set for
  float m_fogCut = 0;
  int m_culling = 0;   // 0: no culling, else the winding of front faces on screen (GL_CW or GL_CCW)
  int m_lastDrawn = 0;
  long m_lastTriangles = 0;
  bool m_lastShadows = false;
};

}  // namespace engine
