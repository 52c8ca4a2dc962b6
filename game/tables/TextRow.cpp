/*
 * Finds a cell by asking the shared field list for the name's slot and indexing this row's cells
 * with it.
 */
#include "game/tables/TextRow.h"

namespace game {

TextRow::TextRow(std::shared_ptr<const TableFields> fields, std::vector<std::string> cells)
    : fields(std::move(fields)), cells(std::move(cells)) {}

const std::string* TextRow::Find(std::string_view field) const {
    const long slot = fields->Find(field);
    return slot < 0 ? nullptr : &cells[static_cast<size_t>(slot)];
}

} // namespace game
