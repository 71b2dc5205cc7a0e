#include "engine/minimap/minimap_item.hpp"

#include "engine/scene/name_table.hpp"

namespace engine {

void MinimapItem::inspect(NameTable& in) {
  in.field("color", color);
  in.field("size", size);
  in.field("shown", shown);
  in.field("pointer", pointer);
  in.field("keepOnEdge", keepOnEdge);
  in.op("show", this, &MinimapItem::show);
}

}  // namespace engine
