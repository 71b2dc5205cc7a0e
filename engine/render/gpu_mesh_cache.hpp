#pragma once
// Meshes on the graphics card: uploaded the first time a mesh is drawn and again when its
// `revision` changes. Meshes are shared by pointer, so one upload serves every renderer of it;
// buffers of meshes nobody holds any more are freed by collect().

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/vec3.hpp"

namespace engine {

struct Mesh;

// One uploaded mesh: vertex array, buffers and a bounding sphere in mesh space.
struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = 0;
  Vec3 center;       // bounding sphere centre, metres in mesh space
  float radius = 0;  // bounding sphere radius, metres
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The uploaded form of `mesh`, uploading it when new or changed; null for an empty mesh.
  const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
  // Frees the buffers of meshes that no longer exist.
  void collect();
  // Meshes held on the graphics card now.
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> owner;
    GpuMesh gpu;
  };
  static void upload(const Mesh& mesh, GpuMesh& gpu);
  static void release(GpuMesh& gpu);

  std::map<const Mesh*, Entry> m_entries;
};

}  // namespace engine
