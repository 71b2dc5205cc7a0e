#include "engine/render/gpu_mesh_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets/mesh.hpp"

namespace engine {

namespace {
constexpr int kFloatsPerVertex = 10;  // position 3, normal 3, colour 4
// A mesh wider than this (bounding radius, metres) with more triangles than kSplitTriangles is
// drawn in parts of kCell metres a side: a software rasteriser pays for every vertex it is given,
// and a whole-town mesh is mostly behind the camera or beyond the draw distance.
constexpr float kSplitRadius = 48;
constexpr std::size_t kSplitTriangles = 600;
constexpr float kCell = 32;

// The bounding sphere of the vertices the indices [first, first + count) use.
GpuMeshPart partOf(const Mesh& mesh, const std::vector<std::uint32_t>& idx, std::size_t first, std::size_t count) {
  Vec3 lo = mesh.positions[idx[first]], hi = lo;
  for (std::size_t i = first; i < first + count; ++i) {
    const Vec3 p = mesh.positions[idx[i]];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return {static_cast<GLsizei>(first), static_cast<GLsizei>(count), (lo + hi) * 0.5f, ((hi - lo) * 0.5f).length()};
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, e] : m_entries) release(e.gpu);
}

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
  auto it = m_entries.find(mesh.get());
  if (it != m_entries.end() && it->second.owner.expired()) {
    // The address was freed and reused by a new mesh.
    release(it->second.gpu);
    m_entries.erase(it);
    it = m_entries.end();
  }
  if (it == m_entries.end()) {
    Entry e;
    e.owner = mesh;
    upload(*mesh, e.gpu);
    it = m_entries.emplace(mesh.get(), e).first;
  } else if (it->second.gpu.revision != mesh->revision) {
    upload(*mesh, it->second.gpu);
  }
  return &it->second.gpu;
}

void GpuMeshCache::collect() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.owner.expired()) {
      release(it->second.gpu);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
  const std::size_t n = mesh.positions.size();
  Vec3 lo = mesh.positions[0], hi = lo;
  for (const Vec3& p : mesh.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Indices that point past the vertices would read outside the buffer: drop those triangles.
  std::vector<std::uint32_t> idx;
  idx.reserve(mesh.indices.size());
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a < n && b < n && c < n) idx.insert(idx.end(), {a, b, c});
  }
  gpu.center = (lo + hi) * 0.5f;
  gpu.radius = ((hi - lo) * 0.5f).length();
  std::vector<std::uint32_t> order;  // the mesh's vertex each uploaded vertex is
  gpu.parts = split(mesh, idx, gpu.radius, order);
  gpu.revision = mesh.revision;
  gpu.indexCount = static_cast<GLsizei>(idx.size());
  std::vector<float> v;
  const std::size_t count = order.empty() ? n : order.size();
  v.reserve(count * kFloatsPerVertex);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = order.empty() ? k : order[k];
    const Vec3 p = mesh.positions[i];
    const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    v.insert(v.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, c.r, c.g, c.b, c.a});
  }

  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

std::vector<GpuMeshPart> GpuMeshCache::split(const Mesh& mesh, std::vector<std::uint32_t>& idx, float radius,
                                             std::vector<std::uint32_t>& order) {
  order.clear();
  const std::size_t triangles = idx.size() / 3;
  if (triangles == 0) return {};
  if (radius <= kSplitRadius || triangles <= kSplitTriangles) return {partOf(mesh, idx, 0, idx.size())};
  // Each triangle's cell, then the triangles ordered by cell (row by row, so that neighbouring
  // cells along X stay neighbours in the buffer and can be drawn in one call).
  std::vector<std::pair<std::int64_t, std::uint32_t>> keyed(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vec3 c = (mesh.positions[idx[t * 3]] + mesh.positions[idx[t * 3 + 1]] + mesh.positions[idx[t * 3 + 2]]) * (1.0f / 3);
    const auto cx = static_cast<std::int64_t>(std::floor(c.x / kCell)), cz = static_cast<std::int64_t>(std::floor(c.z / kCell));
    keyed[t] = {cz * (1 << 20) + cx, static_cast<std::uint32_t>(t)};
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> sorted;
  sorted.reserve(idx.size());
  for (const auto& k : keyed) sorted.insert(sorted.end(), {idx[k.second * 3], idx[k.second * 3 + 1], idx[k.second * 3 + 2]});
  std::vector<GpuMeshPart> parts;
  for (std::size_t t = 0; t < triangles;) {
    std::size_t end = t + 1;
    while (end < triangles && keyed[end].first == keyed[t].first) ++end;
    parts.push_back(partOf(mesh, sorted, t * 3, (end - t) * 3));
    t = end;
  }
  // Each part gets its own copies of the vertices it uses, in a block of its own: the rasteriser
  // shades the whole span of vertices a draw's indices reach, so a part's indices must not reach
  // into the rest of the mesh.
  std::vector<std::uint32_t> fresh(mesh.positions.size(), UINT32_MAX);
  for (const GpuMeshPart& p : parts) {
    std::fill(fresh.begin(), fresh.end(), UINT32_MAX);
    for (std::size_t i = static_cast<std::size_t>(p.first); i < static_cast<std::size_t>(p.first + p.count); ++i) {
      std::uint32_t& f = fresh[sorted[i]];
      if (f == UINT32_MAX) {
        f = static_cast<std::uint32_t>(order.size());
        order.push_back(sorted[i]);
      }
      sorted[i] = f;
    }
  }
  idx.swap(sorted);
  return parts;
}

void GpuMeshCache::release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

}  // namespace engine
