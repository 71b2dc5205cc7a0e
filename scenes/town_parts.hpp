#pragma once
// The pieces the town builder puts together, one file each: ground and the closing wall, roads,
// buildings, places (park, depot), street furniture, hazards, the stop template and the routes.
// Shared here: the palette and the two kinds of object every piece makes (static colliders
// without drawing, and merged decoration without colliders).

#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/town_builder.hpp"
#include "scenes/town_layout.hpp"

namespace scenes::town {

// Palette (linear RGB).
inline constexpr engine::Color kGrass{0.36f, 0.58f, 0.27f};
inline constexpr engine::Color kAsphalt{0.25f, 0.25f, 0.27f};
inline constexpr engine::Color kPavement{0.66f, 0.64f, 0.6f};
inline constexpr engine::Color kKerb{0.8f, 0.79f, 0.76f};
inline constexpr engine::Color kWhitePaint{0.93f, 0.93f, 0.9f};
inline constexpr engine::Color kYellowPaint{0.98f, 0.78f, 0.1f};
inline constexpr engine::Color kGlass{0.2f, 0.32f, 0.45f};
inline constexpr engine::Color kFrame{0.92f, 0.92f, 0.9f};
inline constexpr engine::Color kTrunk{0.4f, 0.27f, 0.15f};
inline constexpr engine::Color kLeaves{0.2f, 0.47f, 0.18f};
inline constexpr engine::Color kMetal{0.35f, 0.37f, 0.4f};
inline constexpr engine::Color kRock{0.55f, 0.48f, 0.4f};

// A static collider box (no drawing) at a world centre, turned by `yaw`; tagged "Finish" when it
// is ground the bus may touch without damage.
engine::GameObject& solidBox(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                             engine::Vec3 center, engine::Vec3 size, bool ground, float yaw = 0);
// The solid boxes of one collider being gathered (a block's buildings, the depot's sheds).
using SolidBoxes = std::vector<engine::PlacedBox>;
// Adds a box of full extents `size` at a world centre, turned by `yaw` degrees as MeshBuilder::box.
void addSolid(SolidBoxes& boxes, engine::Vec3 center, engine::Vec3 size, float yaw = 0);
// One static box-set collider (no drawing) for many solid boxes (a block's buildings): bodies meet
// them box against box and rays exactly, where a triangle mesh costs every nearby body the slow
// convex-against-triangles path. Not "Finish": hitting it hurts.
engine::GameObject& solidBoxes(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               SolidBoxes boxes);
// Draws what `mesh` holds as one object (no collider); `shadows` when it should cast them, `closed`
// when no back of its faces is ever seen (its back faces are then skipped).
engine::GameObject& decoration(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               engine::MeshBuilder& mesh, bool shadows = true, bool closed = false);
// A deterministic random value in [0, 1) from a seed and a counter.
float rand01(int seed, int n);

// A tree standing at `p`: a round crown or a conifer; `size` 1 is about 6 m tall. Closed.
void tree(engine::MeshBuilder& m, engine::Vec3 p, float size, bool conifer);
// A park bench facing local +Z turned by `yaw`.
void bench(engine::MeshBuilder& m, engine::Vec3 p, float yaw);

void buildGround(engine::Scene& scene, const TownLayout& layout);
void buildRoads(engine::Scene& scene, const TownLayout& layout);
void buildBlocks(engine::Scene& scene, const TownLayout& layout);
void buildPark(engine::Scene& scene, const TownLayout& layout, const TownBlock& block);
void buildDepot(engine::Scene& scene, const TownLayout& layout, const TownBlock& block);
// The cargo cars' parking places in the depot's yard (none without a depot).
void buildCargoSlots(engine::Scene& scene, const TownLayout& layout, TownBuild& out);
void buildStreetFurniture(engine::Scene& scene, const TownLayout& layout);
// Fall zones and the quarry, the road works and their workers' volumes.
void buildHazards(engine::Scene& scene, const TownLayout& layout, TownBuild& out);
engine::GameObject& buildStopTemplate(engine::Scene& scene);
void buildRoutes(engine::Scene& scene, const LevelTable& levels, TownBuild& out);

}  // namespace scenes::town
