// One row of a text table: a trimmed cell for every field name of its table.
#pragma once

#include "game/tables/TableFields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextRow {
public:
    /// `cells` holds one cell per distinct field of `fields`, in slot order.
    TextRow(std::shared_ptr<const TableFields> fields, std::vector<std::string> cells);

    /// The cell of a field, or none when the table has no such column.
    const std::string* Find(std::string_view field) const;
    const TableFields& Fields() const { return *fields; }
    const std::vector<std::string>& Cells() const { return cells; }

private:
    std::shared_ptr<const TableFields> fields;
    std::vector<std::string> cells;
};

} // namespace game
