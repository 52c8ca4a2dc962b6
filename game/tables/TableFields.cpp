/*
 * Maps distinct field names to slots, and slots to source columns.
 */
#include "game/tables/TableFields.h"

namespace game {

TableFields::TableFields(std::vector<std::string> columnNames) : columnCount(columnNames.size()) {
    for (size_t column = 0; column < columnNames.size(); ++column) {
        auto [it, added] = slotOf.try_emplace(columnNames[column], names.size());
        if (added) {
            names.push_back(std::move(columnNames[column]));
            sourceColumn.push_back(column);
        } else {
            // A repeated name keeps its slot but takes the later column: "Id", "Num", "Id" gives
            // two slots, read from columns 2 and 1.
            sourceColumn[it->second] = column;
        }
    }
}

long TableFields::Find(std::string_view name) const {
    auto it = slotOf.find(name);
    return it == slotOf.end() ? -1 : static_cast<long>(it->second);
}

} // namespace game
