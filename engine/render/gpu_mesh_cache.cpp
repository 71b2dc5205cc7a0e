#include "engine/render/gpu_mesh_cache.hpp"

#include <algorithm>
#include <vector>

#include "engine/assets/mesh.hpp"

namespace engine {

namespace {
constexpr int kFloatsPerVertex = 10;  // position 3, normal 3, colour 4
}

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
  std::vector<float> v;
  v.reserve(n * kFloatsPerVertex);
  Vec3 lo = mesh.positions[0], hi = lo;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = mesh.positions[i];
    const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    v.insert(v.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, c.r, c.g, c.b, c.a});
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
  gpu.revision = mesh.revision;
  gpu.indexCount = static_cast<GLsizei>(idx.size());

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

void GpuMeshCache::release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

}  // namespace engine
