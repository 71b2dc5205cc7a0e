/*
 * Turns triangle sets into the bytes of a single Detour tile. bake() merges and checks the sets,
 * derives Recast's settings from them, then voxelises, builds polygons and packs the result; each
 * stage needs the one before. A failing stage writes its reason to error and bake() returns an
 * empty vector, while a successful run leaves error as it was. inputHash() bakes nothing: it
 * condenses the same inputs to one number, so a change in them can be noticed.
 */
#include "engine/navigation/nav_mesh_baker.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace engine {

namespace {

// At a cell size of 0.25 m this allows 1024 m.
constexpr int kMaxGridCells = 4096;  // cells along either side of the one tile

// FNV-1a over raw bytes.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

// The triangles of every set merged into one vertex and index list.
struct Soup {
  std::vector<float> verts;
  std::vector<int> tris;
};

Soup merge(const std::vector<TriangleData>& surfaces) {
  Soup s;
  for (const TriangleData& t : surfaces) {
    // Indices are shifted by the vertices already merged: after a first set of 4, index 0 of the
    // second becomes 4. The count must be read before this set's positions are added.
    const int base = static_cast<int>(s.verts.size() / 3);
    for (const Vec3& p : t.positions) s.verts.insert(s.verts.end(), {p.x, p.y, p.z});
    // One or two indices left over after the last whole triangle are ignored.
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3)
      for (int k = 0; k < 3; ++k) s.tris.push_back(base + static_cast<int>(t.indices[i + static_cast<std::size_t>(k)]));
  }
  return s;
}

// Recast's objects must go back through their own free functions. With the function named in the
// type, the unique_ptr aliases below release them on every early return.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig config(const Soup& s, const NavBakeSettings& b) {
  rcConfig c{};
  c.cs = b.cellSize;
  c.ch = b.cellHeight;
  c.walkableSlopeAngle = b.maxSlope;
  // Cell counts round to the cautious side, up for height and radius, down for climb: 0.5 m of
  // climb in 0.2 m cells gives 2, and a 0.5 m radius in 0.3 m cells also gives 2.
  c.walkableHeight = static_cast<int>(std::ceil(b.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(b.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(b.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(b.maxEdgeLength / c.cs);
  c.maxSimplificationError = b.maxEdgeError;
  // Areas are in cells: isolated regions under 64 are dropped, and ones under 400 are merged into
  // neighbours where possible.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = 6;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  rcCalcBounds(s.verts.data(), static_cast<int>(s.verts.size() / 3), c.bmin, c.bmax);
  c.bmax[1] += b.agentHeight;
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Voxelises the walkable triangles and filters out ledges, low ceilings and thin spans.
Heightfield rasterise(rcContext& ctx, const Soup& s, const rcConfig& c, std::string& error) {
  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
    error = "navmesh: heightfield could not be made";
    return nullptr;
  }
  const int ntris = static_cast<int>(s.tris.size() / 3), nverts = static_cast<int>(s.verts.size() / 3);
  // Zero means not walkable. Triangles within the slope limit get marked; steeper ones keep 0 but
  // are still rasterised, so they block the way.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, s.verts.data(), nverts, s.tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, s.verts.data(), nverts, s.tris.data(), areas.data(), ntris, *hf, c.walkableClimb)) {
    error = "navmesh: triangles could not be rasterised";
    return nullptr;
  }
  // This filter can make low obstacles walkable again, so it runs before the two that take spans
  // away.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
  return hf;
}

// Regions, contours and polygons of the walkable voxels.
bool polygons(rcContext& ctx, rcHeightfield& hf, const rcConfig& c, PolyMesh& pmesh, Detail& dmesh, std::string& error) {
  Compact chf(rcAllocCompactHeightfield());
  // Each call works on what the previous one left in chf, and the chain stops at the first
  // failure. Erosion comes before the distance field, so the regions already keep the agent's
  // radius from walls.
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, hf, *chf) ||
      !rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea)) {
    error = "navmesh: walkable regions could not be built";
    return false;
  }
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) {
    error = "navmesh: contours could not be built";
    return false;
  }
  pmesh.reset(rcAllocPolyMesh());
  dmesh.reset(rcAllocPolyMeshDetail());
  if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh)) {
    error = "navmesh: polygons could not be built";
    return false;
  }
  // Recast can succeed and still leave no polygons, for example when erosion removes every narrow
  // surface.
  if (pmesh->npolys == 0) {
    error = "navmesh: nothing walkable is left";
    return false;
  }
  return true;
}

std::vector<std::uint8_t> tileData(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& c,
                                   const NavBakeSettings& b, std::string& error) {
  // Detour's query filters pass over polygons without flags, so walkable ones need a bit set.
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  dtNavMeshCreateParams p{};
  p.verts = pmesh.verts;
  p.vertCount = pmesh.nverts;
  p.polys = pmesh.polys;
  p.polyAreas = pmesh.areas;
  p.polyFlags = pmesh.flags;
  p.polyCount = pmesh.npolys;
  p.nvp = pmesh.nvp;
  p.detailMeshes = dmesh.meshes;
  p.detailVerts = dmesh.verts;
  p.detailVertsCount = dmesh.nverts;
  p.detailTris = dmesh.tris;
  p.detailTriCount = dmesh.ntris;
  // These are in metres, unlike the cell counts in the rcConfig.
  p.walkableHeight = b.agentHeight;
  p.walkableRadius = b.agentRadius;
  p.walkableClimb = b.agentClimb;
  rcVcopy(p.bmin, pmesh.bmin);
  rcVcopy(p.bmax, pmesh.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "navmesh: tile data could not be made (too many vertices for one tile?)";
    return {};
  }
  // Detour allocated the block, so it is copied and then handed back through dtFree().
  std::vector<std::uint8_t> out(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace

std::uint64_t NavMeshBaker::inputHash(const std::vector<TriangleData>& surfaces, const NavBakeSettings& settings) {
  Fnv f;
  f.value(settings.cellSize);
  f.value(settings.cellHeight);
  f.value(settings.agentRadius);
  f.value(settings.agentHeight);
  f.value(settings.agentClimb);
  f.value(settings.maxSlope);
  f.value(settings.maxEdgeLength);
  f.value(settings.maxEdgeError);
  for (const TriangleData& t : surfaces) {
    // Counts go in ahead of the contents, so moving a vertex from one set to the next changes the
    // hash.
    f.value(t.positions.size());
    for (const Vec3& p : t.positions) {
      f.value(p.x);
      f.value(p.y);
      f.value(p.z);
    }
    f.value(t.indices.size());
    if (!t.indices.empty()) f.bytes(t.indices.data(), t.indices.size() * sizeof t.indices[0]);
  }
  return f.h;
}

std::vector<std::uint8_t> NavMeshBaker::bake(const std::vector<TriangleData>& surfaces, const NavBakeSettings& settings,
                                             std::string& error) {
  const Soup s = merge(surfaces);
  const int nverts = static_cast<int>(s.verts.size() / 3);
  // Recast reads vertices through these indices, so they are checked first. An index too large for
  // int turns negative in merge(), hence the lower bound.
  const bool indicesOk = std::all_of(s.tris.begin(), s.tris.end(), [&](int i) { return i >= 0 && i < nverts; });
  if (s.tris.empty() || !indicesOk) {
    error = s.tris.empty() ? "navmesh: no walkable triangles" : "navmesh: a triangle index is out of range";
    return {};
  }
  rcContext ctx(false);
  // The bounds need at least one vertex, which the check above guarantees.
  const rcConfig c = config(s, settings);
  // Recast cannot rasterise into a grid without cells, and one tile holds a bounded area.
  if (c.width < 1 || c.height < 1) {
    error = "navmesh: nothing walkable is left";
    return {};
  }
  if (c.width > kMaxGridCells || c.height > kMaxGridCells) {
    error = "navmesh: the area is too large for one tile at this cell size";
    return {};
  }
  Heightfield hf = rasterise(ctx, s, c, error);
  if (!hf) return {};
  PolyMesh pmesh;
  Detail dmesh;
  if (!polygons(ctx, *hf, c, pmesh, dmesh, error)) return {};
  return tileData(*pmesh, *dmesh, c, settings, error);
}

}  // namespace engine
