// Places the active children of a list container in rows of cells, top row first, each
// row centred, so the clones a window makes of its item template line up by themselves.
// Inactive children (the hidden template, surplus clones) take no cell.
#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"

namespace game {

class ItemGrid : public engine::Behaviour {
    ENGINE_COMPONENT(ItemGrid)
public:
    /// Cells per row (at least 1).
    int columns = 3;
    /// Size of one cell, canvas units; each child is sized to it.
    engine::Vector2 cellSize{100, 100};
    /// Gap between cells, canvas units.
    engine::Vector2 spacing{10, 10};
    /// Distance from the container's top edge to the first row.
    float paddingTop = 0;

    /// Lays the children out now (also done every frame before drawing).
    void Arrange();
    void LateUpdate() override { Arrange(); }

    /// Content fields: "columns", "cellSize", "spacing", "paddingTop".
    static void ReadFields(ItemGrid& grid, engine::FieldReader& reader);
};

} // namespace game
