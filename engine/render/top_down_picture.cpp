/*
 * Paints a map of the world from above into a pixel array, without the graphics card. The
 * constructor collects world-space triangles from the mesh renderers, fits the picture to their x
 * and z bounds plus a margin, and paints them from low to high. sample() then turns a world
 * position back into a pixel with the same origin and scale. There is no depth buffer, so painting
 * order alone decides what shows on top.
 */
#include "engine/render/top_down_picture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {
constexpr int kMaxSide = 2048;  // pixels: keeps a huge world from taking huge memory

// `height` is the mean y of the corners and serves only as the sort key.
struct Tri {
  Vec3 a, b, c;
  Color color;
  float height;
};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::uint32_t pack(Color c) {
  auto ch = [](float v, int shift) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128. Clamping first keeps a channel from
    // spilling into the next one's bits.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f) << shift;
  };
  return ch(c.r, 0) | ch(c.g, 8) | ch(c.b, 16) | ch(c.a, 24);
}

Color unpack(std::uint32_t p) {
  auto ch = [p](int shift) { return static_cast<float>((p >> shift) & 255u) / 255.0f; };
  return {ch(0), ch(8), ch(16), ch(24)};
}

// The world-space triangles of a renderer that face up (seen from above).
void collect(const MeshRenderer& r, std::vector<Tri>& out) {
  if (!r.mesh) return;
  const Mesh& m = *r.mesh;
  const Transform& t = r.transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const Vec3 scale = t.lossyScale();
  auto world = [&](std::uint32_t i) {
    const Vec3 p = m.positions[i];
    // Scale, then rotation, then position; another order would skew or misplace scaled and turned
    // objects.
    return pos + rot * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z};
  };
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const std::uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
    // A triangle with an index past the end of the vertices is skipped, and the rest of the mesh
    // is still drawn.
    if (ia >= m.positions.size() || ib >= m.positions.size() || ic >= m.positions.size()) continue;
    const Vec3 a = world(ia), b = world(ib), c = world(ic);
    const Vec3 n = (b - a).cross(c - a);
    // |n.y| / |n| is the cosine of the slope, so faces steeper than about 78 degrees are dropped.
    // Taking the absolute value accepts either winding, and `<=` also drops triangles of zero
    // area.
    if (std::abs(n.y) <= 0.2f * n.length()) continue;  // walls are not seen from above
    Color col = r.color;
    // Vertex colours count only when there is one per position. The first corner's colour tints
    // the whole triangle, with no blending across it.
    if (m.colors.size() == m.positions.size()) col = times(col, m.colors[ia]);
    out.push_back({a, b, c, col, (a.y + b.y + c.y) / 3});
  }
}
}  // namespace

TopDownPicture::TopDownPicture(const std::vector<const MeshRenderer*>& renderers, float pixelsPerMetre,
                               Color background, float margin)
    : m_background(background) {
  std::vector<Tri> tris;
  for (const MeshRenderer* r : renderers)
    if (r) collect(*r, tris);
  if (tris.empty()) {
    m_pixels.assign(1, pack(background));
    return;
  }
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  for (const Tri& t : tris)
    for (Vec3 p : {t.a, t.b, t.c}) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
  m_minX = minX - margin;
  m_minZ = minZ - margin;
  const float spanX = maxX - minX + 2 * margin, spanZ = maxZ - minZ + 2 * margin;
  // The longer side is held to kMaxSide: 1000 m at 4 pixels per metre would need 4000, so the
  // scale falls to 2.048. The 0.01 floor keeps a zero or negative request usable.
  m_scale = std::min(std::max(pixelsPerMetre, 0.01f), kMaxSide / std::max(spanX, spanZ));
  m_width = std::max(1, static_cast<int>(std::ceil(spanX * m_scale)));
  m_height = std::max(1, static_cast<int>(std::ceil(spanZ * m_scale)));
  m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), pack(background));
  // Lower triangles first, so kerbs and markings land on the road and the road on the grass.
  std::stable_sort(tris.begin(), tris.end(), [](const Tri& l, const Tri& r) { return l.height < r.height; });
  for (const Tri& t : tris) paintTriangle(t.a, t.b, t.c, t.color);
}

void TopDownPicture::paintTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
  const float ax = (a.x - m_minX) * m_scale, az = (a.z - m_minZ) * m_scale;
  const float bx = (b.x - m_minX) * m_scale, bz = (b.z - m_minZ) * m_scale;
  const float cx = (c.x - m_minX) * m_scale, cz = (c.z - m_minZ) * m_scale;
  // Twice the signed area. Dividing the weights by it cancels the sign, so both windings give
  // positive weights inside.
  const float area = (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
  if (std::abs(area) < 1e-9f) return;
  // The triangle's bounding box, cut to the picture so that every index below stays within
  // m_pixels.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
  const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
  const int z0 = std::max(0, static_cast<int>(std::floor(std::min({az, bz, cz}))));
  const int z1 = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({az, bz, cz}))));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, pz = static_cast<float>(z) + 0.5f;
      const float w0 = ((bx - px) * (cz - pz) - (bz - pz) * (cx - px)) / area;
      const float w1 = ((cx - px) * (az - pz) - (cz - pz) * (ax - px)) / area;
      const float w2 = 1 - w0 - w1;
      // A pixel centre exactly on an edge counts as inside, which leaves no gap between
      // neighbouring triangles.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      std::uint32_t& cell = m_pixels[static_cast<std::size_t>(z) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
      const Color dst = unpack(cell);
      const float k = std::clamp(color.a, 0.0f, 1.0f);
      // Moves the old colour towards the new one by its alpha: 0.4 towards 0.8 at alpha 0.25 gives
      // 0.5. The result is stored opaque.
      cell = pack({dst.r + (color.r - dst.r) * k, dst.g + (color.g - dst.g) * k, dst.b + (color.b - dst.b) * k, 1});
    }
}

Color TopDownPicture::sample(float x, float z) const {
  // floor() matters left of the origin: -0.3 becomes -1 and yields the background, while a plain
  // cast would give 0 and read the edge pixel.
  const int px = static_cast<int>(std::floor((x - m_minX) * m_scale));
  const int pz = static_cast<int>(std::floor((z - m_minZ) * m_scale));
  if (px < 0 || pz < 0 || px >= m_width || pz >= m_height) return m_background;
  return unpack(m_pixels[static_cast<std::size_t>(pz) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(px)]);
}

}  // namespace engine
