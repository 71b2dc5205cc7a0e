/*
 * Caches baked navmesh tile data on disk, keyed by a hash of the triangles and settings it came
 * from. loadOrBake hashes the input, tries load with that hash, and bakes and saves only on a
 * miss, so a stale, damaged or absent file costs a rebake and not an error.
 */
#include "engine/navigation/nav_mesh_file.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr char kMagic[4] = {'B', 'R', 'N', 'V'};
constexpr std::uint32_t kVersion = 2;
// Tile data larger than this is not a navmesh we baked.
constexpr std::uint64_t kMaxSize = 256ull * 1024 * 1024;

// Written and read as raw memory, 32 bytes in the machine's own byte order, so a change of layout
// needs a new kVersion.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t hash;
  std::uint64_t size;
  std::uint64_t check;  // FNV-1a of the tile data: a damaged file is rebaked, never handed to Detour
};

std::uint64_t checksum(const std::vector<std::uint8_t>& data) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : data) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

bool NavMeshFile::save(const std::string& path, std::uint64_t hash, const std::vector<std::uint8_t>& data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The result is not checked here: if the folder is still missing, opening the temporary file
  // fails.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.hash = hash;
    h.size = data.size();
    h.check = checksum(data);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing brings out a late write error, such as a full disk, before the rename can replace a
    // good file.
    if (!out.flush()) return false;
  }
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

std::optional<std::vector<std::uint8_t>> NavMeshFile::load(const std::string& path, std::uint64_t hash) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  // The size is bounded before it is used to allocate, and zero is refused, so a returned vector
  // is never empty.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion || h.hash != hash || h.size == 0 ||
      h.size > kMaxSize)
    return std::nullopt;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(h.size));
  // A cut-off file fails here: with size 1000 and 900 bytes left, the read comes up short.
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return std::nullopt;
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // trailing bytes: not our file
  if (checksum(data) != h.check) return std::nullopt;
  return data;
}

std::vector<std::uint8_t> NavMeshFile::loadOrBake(const std::string& path, const std::vector<TriangleData>& surfaces,
                                                  const NavBakeSettings& settings, Log& log) {
  const std::uint64_t hash = NavMeshBaker::inputHash(surfaces, settings);
  if (!path.empty())
    if (auto cached = load(path, hash)) return std::move(*cached);
  std::string error;
  std::vector<std::uint8_t> data = NavMeshBaker::bake(surfaces, settings, error);
  // A failed bake is not saved, so the next call with the same input bakes again.
  if (data.empty()) {
    log.line(error);
    return data;
  }
  if (!path.empty() && !save(path, hash, data)) log.line("navmesh: could not write " + path);
  return data;
}

}  // namespace engine
