/*
 * Collects the active children, then places them by index, measuring from the container's top
 * centre. Positions are worked out afresh on each call, so a child shown or hidden since the last
 * one shifts those after it.
 */
#include "game/screens/ItemGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace game {

void ItemGrid::Arrange() {
    std::vector<engine::RectTransform*> cells;
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::GameObject* child = self->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) cells.push_back(rect);
    }
    // Guards the division and remainder below against a columns value of 0 or less.
    const int perRow = std::max(columns, 1);
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Offset from the row's middle, in cells: 5 cells at 3 per row leave 2 in the last row, at
        // -0.5 and 0.5.
        const float column = static_cast<float>(i % perRow) - (inRow - 1) / 2.0f;
        engine::RectTransform* cell = cells[i];
        cell->anchorMin = cell->anchorMax = {0.5f, 1};
        cell->pivot = {0.5f, 0.5f};
        cell->sizeDelta = cellSize;
        // Height 100 and spacing 10 without padding put row 1 at -50 - 110 = -160.
        cell->anchoredPosition = {column * (cellSize.x + spacing.x),
                                  -paddingTop - cellSize.y / 2 - row * (cellSize.y + spacing.y)};
    }
}

void ItemGrid::ReadFields(ItemGrid& grid, engine::FieldReader& reader) {
    reader.Read("columns", grid.columns);
    reader.Read("cellSize", grid.cellSize);
    reader.Read("spacing", grid.spacing);
    reader.Read("paddingTop", grid.paddingTop);
}

} // namespace game
