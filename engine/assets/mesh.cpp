/*
 * Builds shapes as lists of vertices and triangles, centred on the origin. box, plane and the
 * sides of cylinder go through addQuad, the caps through addTriangle; both give a face its own
 * vertices and so one flat normal, while sphere shares vertices between faces and looks round.
 * append copies a whole mesh into another under a transform, and cylinder uses it to lie down.
 * Positions, normals and colours grow in step, because an index refers to all three.
 */
#include "engine/assets/mesh.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// The corners must run counter-clockwise as seen from the side `n` points to. The quad splits
// along a-c: with 4 vertices already present, the indices are 4, 5, 6 and 4, 6, 7.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color col) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(col);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Leaves `revision` alone, unlike append, so a caller that edits a mesh already drawn has to raise
// it.
void Mesh::addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n, Color color) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  for (Vec3 p : {a, b, c}) {
    positions.push_back(p);
    normals.push_back(n);
    colors.push_back(color);
  }
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::append(const Mesh& other, Vec3 offset, Quat rotation, Vec3 scale, Color tint) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    const Vec3 p = other.positions[i];
    // Scale comes first, along the mesh's own axes, then rotation, then the offset; another order
    // would stretch or move it along the wrong axes.
    positions.push_back(offset + rotation * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z});
    // A source without normals or colours reads as up and white, which keeps the lists equally
    // long.
    normals.push_back(normalize(rotation * (i < other.normals.size() ? other.normals[i] : Vec3::up())));
    const Color c = i < other.colors.size() ? other.colors[i] : Color::white();
    colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  // Indices shift by the vertices that were there before: after a box with its 24 vertices, index
  // 0 becomes 24.
  for (auto idx : other.indices) indices.push_back(base + idx);
  ++revision;
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "box";
  const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
  addQuad(*m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1}, col);      // front (+z)
  addQuad(*m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1}, col);  // back
  addQuad(*m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0}, col);       // right
  addQuad(*m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0}, col);  // left
  addQuad(*m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0}, col);       // top
  addQuad(*m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0}, col);  // bottom
  return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float length, int segments, bool alongX, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "cylinder";
  const float h = length / 2;
  // Built around Y, then turned onto X for wheels.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
    const Vec3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    // The direction at the middle of the segment makes each side a flat facet.
    const Vec3 n = normalize(Vec3{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)});
    // p1 comes before p0 because angles grow from +x towards +z, and this order is
    // counter-clockwise from outside.
    addQuad(*m, p1 + Vec3{0, -h, 0}, p0 + Vec3{0, -h, 0}, p0 + Vec3{0, h, 0}, p1 + Vec3{0, h, 0}, n, col);
    // Caps as triangles to the centre.
    m->addTriangle(Vec3{0, h, 0}, p1 + Vec3{0, h, 0}, p0 + Vec3{0, h, 0}, {0, 1, 0}, col);
    m->addTriangle(Vec3{0, -h, 0}, p0 + Vec3{0, -h, 0}, p1 + Vec3{0, -h, 0}, {0, -1, 0}, col);
  }
  if (alongX) {
    auto turned = std::make_shared<Mesh>();
    turned->name = m->name;
    turned->append(*m, {}, Quat::angleAxis(90, Vec3::forward()));
    return turned;
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "sphere";
  // 12 segments give 7 rings, so 8 rows of 13 vertices: 104 vertices and 144 triangles.
  const int rings = segments / 2 + 1;
  for (int r = 0; r <= rings; ++r) {
    const float v = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // Runs up to `segments` itself: the last vertex of a row repeats the place of the first, so `a
    // + 1` below needs no wrap-round.
    for (int s = 0; s <= segments; ++s) {
      const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->colors.push_back(col);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = r * row + s, b = a + row;
      // The first and last rings meet at a pole: one triangle each, not a quad with a folded half.
      if (r > 0) m->indices.insert(m->indices.end(), {a, a + 1, b});
      if (r + 1 < static_cast<std::uint32_t>(rings)) m->indices.insert(m->indices.end(), {a + 1, b + 1, b});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "plane";
  const float x = width / 2, z = depth / 2;
  addQuad(*m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0}, col);
  return m;
}

}  // namespace engine
