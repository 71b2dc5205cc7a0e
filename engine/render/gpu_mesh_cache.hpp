#pragma once
// Meshes on the graphics card: uploaded the first time a mesh is drawn and again when its
// `revision` changes. Meshes are shared by pointer, so one upload serves every renderer of it;
// buffers of meshes nobody holds any more are freed by collect().

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

struct Mesh;

// A run of an uploaded mesh's indices whose triangles lie together, with their bounding sphere.
struct GpuMeshPart {
  GLsizei first = 0, count = 0;  // indices
  Vec3 center;                    // metres in mesh space
  float radius = 0;               // metres
};

// One uploaded mesh: vertex array, buffers and a bounding sphere in mesh space. A large mesh (a
// whole town's pavements in one) has its triangles sorted into parts by where they lie, so that
// the renderer draws only the parts in view and within the draw distance; a small one is one part.
struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = 0;
  Vec3 center;       // bounding sphere centre, metres in mesh space
  float radius = 0;  // bounding sphere radius, metres
  std::vector<GpuMeshPart> parts;  // in index order, covering all indices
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
  // Sorts `idx` (triangles of `mesh`, whose bounding radius is `radius` metres) into parts by the
  // cell of the ground (X, Z) each triangle's centre is in, each part with its own vertices:
  // `order` is then the mesh's vertex each uploaded one copies and `idx` indexes those. A mesh
  // drawn whole comes back as one part with `order` empty (the mesh's own vertices).
  static std::vector<GpuMeshPart> split(const Mesh& mesh, std::vector<std::uint32_t>& idx, float radius,
                                        std::vector<std::uint32_t>& order);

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
