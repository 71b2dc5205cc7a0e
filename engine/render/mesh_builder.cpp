/*
 * Turns simple shapes into triangles with a flat normal and colours at each vertex. The shapes
 * compute their corners, turn them by yaw where they take one, and pass them to quad() or
 * triangle(), which derive the normal from the corner order; a shape's corner order therefore
 * decides both its lighting and which side is its front. All of it gathers in one mesh, `m_mesh`,
 * until finish() hands that over and starts an empty one.
 */
#include "engine/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math_util.hpp"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// The cross product points towards the side from which a, b, c run counter-clockwise. A triangle
// with almost no area has no usable direction and gets straight up, which avoids dividing by zero.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = (b - a).cross(c - a);
  const float len = n.length();
  return len > 1e-9f ? n * (1.0f / len) : Vec3::up();
}

// Integer lattice hash in [0, 1).
float hash(int x, int z) {
  // Unsigned arithmetic makes the overflow wrap in a defined way, for negative cells too. The low
  // 16 bits over 65536 reach at most 65535/65536, so 1 is never returned.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}
}  // namespace

Vec3 turnYaw(Vec3 v, float yaw) {
  const float r = yaw * kDegToRad, s = std::sin(r), c = std::cos(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Color shade(Color c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

float groundNoise(float x, float z) {
  // Two octaves of bilinear value noise, 3 m and 0.9 m cells.
  auto octave = [](float px, float pz) {
    // floor, not a plain cast, which would round towards zero: -0.5 belongs to cell -1 with
    // fraction 0.5, so the noise runs on smoothly across the axes.
    const int ix = static_cast<int>(std::floor(px)), iz = static_cast<int>(std::floor(pz));
    const float fx = px - static_cast<float>(ix), fz = pz - static_cast<float>(iz);
    const float a = hash(ix, iz), b = hash(ix + 1, iz), c = hash(ix, iz + 1), d = hash(ix + 1, iz + 1);
    return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz;
  };
  // The weights add up to 1, so the sum stays in [0, 1) and the last step stretches it to [-1, 1).
  return (octave(x / 3, z / 3) * 0.65f + octave(x / 0.9f, z / 0.9f) * 0.35f) * 2 - 1;
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd) {
  Mesh& m = *m_mesh;
  // Only a, b and c set the normal, which all four vertices share, so d should lie in their plane.
  // The quad is cut along a-c.
  const Vec3 n = faceNormal(a, b, c);
  // Taken before the pushes, since the new indices count from the first vertex added here.
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  const Vec3 ps[4] = {a, b, c, d};
  const Color cs[4] = {ca, cb, cc, cd};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(ps[i]);
    m.normals.push_back(n);
    m.colors.push_back(cs[i]);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) { quad(a, b, c, d, color, color, color, color); }

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Color color) { m_mesh->addTriangle(a, b, c, faceNormal(a, b, c), color); }

void MeshBuilder::box(Vec3 center, Vec3 size, Color color, float yaw) { box(center, size, color, color, yaw); }

void MeshBuilder::box(Vec3 center, Vec3 size, Color top, Color sides, float yaw) {
  const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
  auto p = [&](float px, float py, float pz) { return center + turnYaw({px, py, pz}, yaw); };
  // In the box's own axes the faces come in the order +Z, -Z, +X, -X, top. The X sides are
  // slightly darker so that corners show even in even light.
  quad(p(-x, -y, z), p(x, -y, z), p(x, y, z), p(-x, y, z), sides);
  quad(p(x, -y, -z), p(-x, -y, -z), p(-x, y, -z), p(x, y, -z), sides);
  quad(p(x, -y, z), p(x, -y, -z), p(x, y, -z), p(x, y, z), shade(sides, 0.92f));
  quad(p(-x, -y, -z), p(-x, -y, z), p(-x, y, z), p(-x, y, -z), shade(sides, 0.92f));
  quad(p(-x, y, z), p(x, y, z), p(x, y, -z), p(-x, y, -z), top);
}

void MeshBuilder::closedBox(Vec3 center, Vec3 size, Color top, Color sides, Color bottom, float yaw) {
  box(center, size, top, sides, yaw);
  const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
  auto p = [&](float px, float py, float pz) { return center + turnYaw({px, py, pz}, yaw); };
  quad(p(-x, -y, -z), p(x, -y, -z), p(x, -y, z), p(-x, -y, z), bottom);
}

void MeshBuilder::gableRoof(Vec3 base, float width, float depth, float height, Color roof, Color gable, float yaw) {
  const float x = width / 2, z = depth / 2;
  auto p = [&](float px, float py, float pz) { return base + turnYaw({px, py, pz}, yaw); };
  // Slopes overhang the walls a little.
  const float o = 0.4f;
  // `base` is at wall-top height. With a width of 8 the eaves reach 4.4 to each side and 0.2 below
  // `base`, while the gable triangles stay flush with the walls at 4.
  quad(p(-x - o, -0.2f, z + o), p(0, height, z + o), p(0, height, -z - o), p(-x - o, -0.2f, -z - o), roof);
  quad(p(0, height, z + o), p(x + o, -0.2f, z + o), p(x + o, -0.2f, -z - o), p(0, height, -z - o), shade(roof, 0.85f));
  triangle(p(-x, 0, z), p(x, 0, z), p(0, height, z), gable);
  triangle(p(x, 0, -z), p(-x, 0, -z), p(0, height, -z), gable);
}

void MeshBuilder::pyramid(Vec3 base, float width, float depth, float height, Color color, float yaw) {
  const float x = width / 2, z = depth / 2;
  auto p = [&](float px, float py, float pz) { return base + turnYaw({px, py, pz}, yaw); };
  const Vec3 top = p(0, height, 0);
  // Sides run +Z, +X, -Z, -X, darkest at -Z; the underside is left open.
  triangle(p(-x, 0, z), p(x, 0, z), top, color);
  triangle(p(x, 0, z), p(x, 0, -z), top, shade(color, 0.9f));
  triangle(p(x, 0, -z), p(-x, 0, -z), top, shade(color, 0.8f));
  triangle(p(-x, 0, -z), p(-x, 0, z), top, shade(color, 0.9f));
}

void MeshBuilder::cone(Vec3 base, float radius, float height, Color color, int segments) {
  const Vec3 top = base + Vec3{0, height, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 p0 = base + Vec3{std::sin(a0) * radius, 0, std::cos(a0) * radius};
    const Vec3 p1 = base + Vec3{std::sin(a1) * radius, 0, std::cos(a1) * radius};
    // The shade swings between 0.7 and 1 around the cone, brightest near 0.8 radians from +Z
    // towards +X, as if lit from there.
    triangle(p0, p1, top, shade(color, 0.85f + 0.15f * std::cos(a0 - 0.8f)));
  }
}

void MeshBuilder::cylinder(Vec3 base, float radius, float height, Color color, int segments, bool cap) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 p0 = base + Vec3{std::sin(a0) * radius, 0, std::cos(a0) * radius};
    const Vec3 p1 = base + Vec3{std::sin(a1) * radius, 0, std::cos(a1) * radius};
    const Vec3 up{0, height, 0};
    quad(p0, p1, p1 + up, p0 + up, color);
    // The cap is a fan around the axis, one triangle per side; the bottom stays open.
    if (cap) triangle(p0 + up, p1 + up, base + up, color);
  }
}

void MeshBuilder::disc(Vec3 center, float radius, Color color, int segments, bool up) {
  // A fan from the first corner: two triangles fewer than a fan from the centre.
  std::vector<Vec3> corners;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    corners.push_back(center + Vec3{std::sin(a) * radius, 0, std::cos(a) * radius});
  }
  // Eight corners give six triangles, and fewer than three give none. Swapping the last two
  // corners reverses the winding, which also turns the normal down.
  for (int i = 1; i + 1 < segments; ++i) {
    if (up)
      triangle(corners[0], corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i + 1)], color);
    else
      triangle(corners[0], corners[static_cast<std::size_t>(i + 1)], corners[static_cast<std::size_t>(i)], color);
  }
}

void MeshBuilder::ball(Vec3 center, float radius, Color color) {
  // An octahedron split once: 32 faces, enough for a stylised crown.
  const int rings = 4, sectors = 6;
  // Four bands from top to bottom with six sectors each: the two polar bands give 12 triangles,
  // the middle two 12 quads.
  for (int r = 0; r < rings; ++r) {
    const float t0 = kPi * static_cast<float>(r) / rings, t1 = kPi * static_cast<float>(r + 1) / rings;
    for (int s = 0; s < sectors; ++s) {
      const float f0 = 2 * kPi * static_cast<float>(s) / sectors, f1 = 2 * kPi * static_cast<float>(s + 1) / sectors;
      auto pt = [&](float t, float f) {
        return center + Vec3{std::sin(t) * std::sin(f), std::cos(t), std::sin(t) * std::cos(f)} * radius;
      };
      // Shade by the band's upper edge: 1.05, about 0.98, 0.8 and about 0.62 from top to bottom;
      // shade() clamps what the first pushes past 1.
      const Color c = shade(color, 0.8f + 0.25f * std::cos(t0));
      // At the poles one edge of the patch shrinks to a point, so a triangle is enough there.
      if (r == 0)
        triangle(pt(t0, f0), pt(t1, f0), pt(t1, f1), c);
      else if (r == rings - 1)
        triangle(pt(t0, f0), pt(t1, f0), pt(t0, f1), c);
      else
        quad(pt(t0, f0), pt(t1, f0), pt(t1, f1), pt(t0, f1), c);
    }
  }
}

void MeshBuilder::ribbon(const std::vector<Vec3>& line, float width, float offset, float lift, Color color) {
  if (line.size() < 2) return;
  // The right-hand normal at each point, averaged between the segments that meet there.
  std::vector<Vec3> right(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Inner points take the direction from the previous to the next point; the two ends have only
    // their own segment.
    const Vec3 a = line[i > 0 ? i - 1 : i], b = line[i + 1 < line.size() ? i + 1 : i];
    Vec3 d = b - a;
    // Dropping the height keeps the ribbon level across its width even where the line climbs.
    d.y = 0;
    d = normalize(d);
    right[i] = {d.z, 0, -d.x};
  }
  // Distances to the right of the line: width 2 and offset 3 cover 2 to 4 metres.
  const float lo = offset - width / 2, hi = offset + width / 2;
  const Vec3 up{0, lift, 0};
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a0 = line[i] + right[i] * lo + up, a1 = line[i] + right[i] * hi + up;
    const Vec3 b0 = line[i + 1] + right[i + 1] * lo + up, b1 = line[i + 1] + right[i + 1] * hi + up;
    quad(a0, b0, b1, a1, color);
    // Keep the normal up however the points run.
    Mesh& m = *m_mesh;
    // quad() has just added exactly four normals, so the last four are this segment's.
    for (std::size_t k = m.normals.size() - 4; k < m.normals.size(); ++k)
      if (m.normals[k].y < 0) m.normals[k] = m.normals[k] * -1.0f;
  }
}

void MeshBuilder::append(const Mesh& other, Vec3 offset, float yaw) {
  m_mesh->append(other, offset, Quat::angleAxis(yaw, Vec3::up()));
}

void MeshBuilder::twoSided(std::size_t firstIndex) {
  Mesh& m = *m_mesh;
  // Fixed before the loop adds indices, otherwise the new back sides would be given backs in turn.
  // `firstIndex` must be the start of a triangle, such as indexCount() read before the piece was
  // added.
  const std::size_t end = m.indices.size();
  for (std::size_t t = firstIndex; t + 2 < end; t += 3) {
    // The back needs vertices of its own because its normals are the opposite of the front's.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t k : {t, t + 2, t + 1}) {  // the other winding
      const std::uint32_t i = m.indices[k];
      const Vec3 p = m.positions[i], n = m.normals[i] * -1.0f;  // copies: the vectors grow
      const Color c = m.colors[i];
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.colors.push_back(c);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
}

std::shared_ptr<Mesh> MeshBuilder::finish(const std::string& name) {
  auto out = m_mesh;
  out->name = name;
  // A changed revision is what makes GpuMeshCache upload a mesh again.
  ++out->revision;
  // A fresh mesh lets the builder be used again without later shapes reaching the one handed out.
  m_mesh = std::make_shared<Mesh>();
  return out;
}

}  // namespace engine
