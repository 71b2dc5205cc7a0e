// The versioned slot table behind physics handles: ids never find a later use of their slot.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/physics/detail/slot_table.hpp"

namespace engine::detail {
namespace {

struct Slot {
  bool used = false;
  std::uint32_t generation = 0;
  int payload = 0;
};

TEST(SlotTable, AReleasedIdNeverFindsTheSlotsNextUse) {
  SlotTable<Slot> table;
  const std::size_t a = table.allocate();
  const std::size_t b = table.allocate();
  const std::uint32_t idA = table.id(a), idB = table.id(b);
  EXPECT_NE(idA, 0u);
  EXPECT_NE(idA, idB);
  table[a].payload = 7;
  ASSERT_EQ(table.get(idA), &table[a]);
  table.release(a);
  EXPECT_EQ(table.get(idA), nullptr);
  const std::size_t again = table.allocate();
  EXPECT_EQ(again, a);                 // the freed slot is reused
  EXPECT_EQ(table[again].payload, 0);  // as a fresh slot
  EXPECT_NE(table.id(again), idA);
  EXPECT_EQ(table.get(idA), nullptr);  // the old handle stays dead
  EXPECT_EQ(table.get(table.id(again)), &table[again]);
  EXPECT_EQ(table.get(idB), &table[b]);
  EXPECT_EQ(table.get(0), nullptr);
}

TEST(SlotTable, FreedSlotsComeBackLastFreedFirst) {
  SlotTable<Slot> table;
  for (int i = 0; i < 3; ++i) table.allocate();
  table.release(0);
  table.release(2);
  EXPECT_EQ(table.allocate(), 2u);
  EXPECT_EQ(table.allocate(), 0u);
  EXPECT_EQ(table.allocate(), 3u);
  EXPECT_EQ(table.size(), 4u);
}

TEST(SlotTable, GenerationsWrapWithoutEverMakingIdZero) {
  SlotTable<Slot> table;
  const std::uint32_t first = table.id(table.allocate());
  for (std::uint32_t n = 0; n <= kGenerationMask; ++n) {
    table.release(0);
    const std::uint32_t id = table.id(table.allocate());
    EXPECT_NE(id, 0u);
    if (n < kGenerationMask) {
      EXPECT_NE(id, first) << "use " << n;
    }
  }
}

}  // namespace
}  // namespace engine::detail
