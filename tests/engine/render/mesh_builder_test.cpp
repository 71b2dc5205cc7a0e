// The shapes' faces wind counter-clockwise seen from outside, so that a closed mesh of them can be
// drawn with its back faces skipped and show no holes.
#include "engine/render/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/mesh.hpp"

namespace engine::test {
namespace {

Vec3 windingNormal(const Mesh& m, std::size_t t) {
  const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
  return (b - a).cross(c - a);
}

Vec3 centroid(const Mesh& m, std::size_t t) {
  return (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) * (1.0f / 3);
}

// Every triangle of a convex shape faces away from a point inside it, and its vertices' normals
// lean the way its winding does (the lighting agrees with what culling keeps).
void expectFacesOut(const Mesh& m, Vec3 inside, const std::string& name) {
  ASSERT_FALSE(m.indices.empty()) << name;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vec3 n = windingNormal(m, t);
    EXPECT_GT(n.dot(centroid(m, t) - inside), 0.0f) << name << " triangle " << t / 3 << " faces in";
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_GT(n.dot(m.normals[m.indices[t + k]]), 0.0f) << name << " triangle " << t / 3 << " is lit from behind";
  }
}

TEST(MeshWinding, ClosedShapesFaceOutwards) {
  const Color c = Color::white();
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 inside;  // a point inside the shape, metres
  } cases[] = {
      {"box", [&](MeshBuilder& m) { m.box({1, 2, 3}, {2, 1, 4}, c, 30); }, {1, 2, 3}},
      {"closed box", [&](MeshBuilder& m) { m.closedBox({0, 6, 0}, {0.4f, 0.1f, 0.7f}, c, c, c, 75); }, {0, 6, 0}},
      {"cylinder", [&](MeshBuilder& m) { m.cylinder({0, 0, 0}, 0.3f, 2, c, 6); }, {0, 1, 0}},
      {"open cylinder", [&](MeshBuilder& m) { m.cylinder({2, 0, 0}, 0.3f, 2, c, 5, false); }, {2, 1, 0}},
      {"cone", [&](MeshBuilder& m) { m.cone({0, 1, 0}, 2, 3, c, 7); }, {0, 1.5f, 0}},
      {"ball", [&](MeshBuilder& m) { m.ball({0, 3, 0}, 1.5f, c); }, {0, 3, 0}},
      {"pyramid", [&](MeshBuilder& m) { m.pyramid({0, 0, 0}, 4, 6, 2, c, 20); }, {0, 0.5f, 0}},
      {"gable roof", [&](MeshBuilder& m) { m.gableRoof({0, 0, 0}, 6, 10, 2, c, c, 90); }, {0, 0.5f, 0}},
      {"disc up", [&](MeshBuilder& m) { m.disc({0, 1, 0}, 0.5f, c, 8); }, {0, 0, 0}},
      {"disc down", [&](MeshBuilder& m) { m.disc({0, 1, 0}, 0.5f, c, 7, false); }, {0, 2, 0}},
  };
  for (const Case& k : cases) {
    MeshBuilder m;
    k.build(m);
    expectFacesOut(*m.finish(k.name), k.inside, k.name);
  }
  expectFacesOut(*Mesh::box({1, 2, 3}), {}, "Mesh::box");
  expectFacesOut(*Mesh::cylinder(0.3f, 1, 12), {}, "Mesh::cylinder");
  expectFacesOut(*Mesh::cylinder(0.3f, 0.2f, 14, true), {}, "Mesh::cylinder along X");
  for (int segments : {4, 8, 10}) expectFacesOut(*Mesh::sphere(0.2f, segments), {}, "Mesh::sphere " + std::to_string(segments));
}

TEST(MeshWinding, PartsAddTheFacesTheyPromise) {
  const Color c = Color::white();
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    std::size_t triangles;
  } cases[] = {
      {"capped cylinder", [&](MeshBuilder& m) { m.cylinder({}, 1, 1, c, 6); }, 18},
      {"cylinder without its top", [&](MeshBuilder& m) { m.cylinder({}, 1, 1, c, 6, false); }, 12},
      {"octagonal disc", [&](MeshBuilder& m) { m.disc({}, 1, c, 8); }, 6},
      {"box without a bottom", [&](MeshBuilder& m) { m.box({}, {1, 1, 1}, c); }, 10},
      {"closed box", [&](MeshBuilder& m) { m.closedBox({}, {1, 1, 1}, c, c, c); }, 12},
  };
  for (const Case& k : cases) {
    MeshBuilder m;
    k.build(m);
    EXPECT_EQ(m.finish(k.name)->indices.size(), k.triangles * 3) << k.name;
  }
}

// A thin piece made two-sided has a copy of each of its triangles facing the other way (normals
// too), and what was built before it is left alone.
TEST(MeshWinding, TwoSidedAddsABackToEachLaterTriangle) {
  MeshBuilder m;
  m.box({0, 0, 0}, {1, 1, 1}, Color::white());
  const std::size_t first = m.indexCount();
  m.quad({0, 3, 0}, {1, 3, 0}, {1, 3, -1}, {0, 3, -1}, Color{1, 0, 0});  // faces up
  m.twoSided(first);
  const auto mesh = m.finish("awning");
  ASSERT_EQ(mesh->indices.size(), first + 12);
  for (std::size_t t = first; t < first + 6; t += 3) {
    const std::size_t back = t + 6;
    EXPECT_GT(windingNormal(*mesh, t).y, 0.0f);
    EXPECT_LT(windingNormal(*mesh, back).y, 0.0f);
    EXPECT_LT(mesh->normals[mesh->indices[back]].y, 0.0f);
    EXPECT_NEAR((centroid(*mesh, t) - centroid(*mesh, back)).length(), 0.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine::test
