// Large meshes are sorted into parts by where their triangles lie, so that only the parts in view
// are drawn; small ones stay whole.
#include "engine/render/gpu_mesh_cache.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/mesh.hpp"

namespace engine::test {
namespace {

// A row of `n` unit boxes along X, `spacing` metres apart.
Mesh rowOfBoxes(int n, float spacing) {
  Mesh row;
  for (int i = 0; i < n; ++i) row.append(*Mesh::box({1, 1, 1}), {static_cast<float>(i) * spacing, 0, 0});
  return row;
}

float boundingRadius(const Mesh& m) {
  Vec3 lo = m.positions[0], hi = lo;
  for (const Vec3& p : m.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return ((hi - lo) * 0.5f).length();
}

TEST(GpuMeshSplit, ALargeMeshIsCutIntoPartsThatHoldTheirOwnTriangles) {
  const Mesh town = rowOfBoxes(200, 2);  // 2400 triangles over 400 m
  std::vector<std::uint32_t> idx(town.indices.begin(), town.indices.end());
  std::vector<std::uint32_t> order;
  const std::vector<GpuMeshPart> parts = GpuMeshCache::split(town, idx, boundingRadius(town), order);
  ASSERT_GT(parts.size(), 5u);
  ASSERT_EQ(idx.size(), town.indices.size());
  // Parts follow each other through the indices and cover all of them.
  GLsizei next = 0;
  std::set<std::uint32_t> seen;  // uploaded vertices used by earlier parts
  for (const GpuMeshPart& p : parts) {
    EXPECT_EQ(p.first, next);
    next += p.count;
    std::set<std::uint32_t> mine;
    for (GLsizei i = p.first; i < p.first + p.count; ++i) {
      const std::uint32_t v = idx[static_cast<std::size_t>(i)];
      ASSERT_LT(v, order.size());
      EXPECT_FALSE(seen.count(v)) << "a part reuses another part's vertex";
      mine.insert(v);
      // Every vertex a part draws lies in its sphere.
      EXPECT_LE((town.positions[order[v]] - p.center).length(), p.radius + 1e-3f);
    }
    seen.insert(mine.begin(), mine.end());
  }
  EXPECT_EQ(next, static_cast<GLsizei>(idx.size()));
  // The triangles are the same ones, made of the same corners.
  std::multiset<std::vector<float>> before, after;
  auto corner = [](Vec3 p) { return std::vector<float>{p.x, p.y, p.z}; };
  for (std::size_t t = 0; t < idx.size(); ++t) {
    before.insert(corner(town.positions[town.indices[t]]));
    after.insert(corner(town.positions[order[idx[t]]]));
  }
  EXPECT_EQ(before, after);
}

TEST(GpuMeshSplit, SmallOrSparseMeshesStayWhole) {
  struct Case {
    const char* what;
    int boxes;
    float spacing;  // metres
  };
  const Case cases[] = {{"few triangles over a wide area", 10, 40}, {"many triangles close together", 400, 0.2f}};
  for (const Case& c : cases) {
    const Mesh m = rowOfBoxes(c.boxes, c.spacing);
    std::vector<std::uint32_t> idx(m.indices.begin(), m.indices.end());
    std::vector<std::uint32_t> order;
    const std::vector<GpuMeshPart> parts = GpuMeshCache::split(m, idx, boundingRadius(m), order);
    ASSERT_EQ(parts.size(), 1u) << c.what;
    EXPECT_EQ(parts[0].count, static_cast<GLsizei>(m.indices.size())) << c.what;
    EXPECT_TRUE(order.empty()) << c.what;
    EXPECT_EQ(idx, std::vector<std::uint32_t>(m.indices.begin(), m.indices.end())) << c.what;
  }
}

}  // namespace
}  // namespace engine::test
