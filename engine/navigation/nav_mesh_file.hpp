#pragma once
// The baked navigation mesh on disk: a small header (magic "BRNV", version, input hash, size)
// and a checksum, followed by the tile data. A file whose hash differs from the current input is stale.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/triangle_data.hpp"
#include "engine/navigation/nav_mesh_baker.hpp"

namespace engine {

class Log;

class NavMeshFile {
 public:
  // Writes `data` with `hash` to `path` (through a temporary file renamed into place, so a reader
  // never sees half a file); creates missing folders. False when it cannot be written.
  static bool save(const std::string& path, std::uint64_t hash, const std::vector<std::uint8_t>& data);
  // The tile data of `path` when the file is whole and was baked from input with `hash`.
  static std::optional<std::vector<std::uint8_t>> load(const std::string& path, std::uint64_t hash);
  // The baked form of `surfaces`: read from `path` when it is current, else baked and written
  // there (an empty path bakes without a file). Empty when baking fails; reasons go to `log`.
  static std::vector<std::uint8_t> loadOrBake(const std::string& path, const std::vector<TriangleData>& surfaces,
                                              const NavBakeSettings& settings, Log& log);
};

}  // namespace engine
