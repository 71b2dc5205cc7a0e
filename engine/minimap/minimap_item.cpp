/*
 * Binds a mark's fields and its show() operation to their names in the name table.
 */
#include "engine/minimap/minimap_item.hpp"

#include "engine/scene/name_table.hpp"

namespace engine {

ENGINE_NAMES(MinimapItem) {
  ENGINE_FIELD(color);
  ENGINE_FIELD(size);
  ENGINE_FIELD(shown);
  ENGINE_FIELD(pointer);
  ENGINE_FIELD(keepOnEdge);
  ENGINE_OP(show);
}

}  // namespace engine
