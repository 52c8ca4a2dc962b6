// The field names of one text table, shared by all its rows: the distinct names
// and, for each, the column whose cell a row keeps for it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableFields {
public:
    /// Builds the fields from the names in column order (already trimmed). When two
    /// columns carry the same name, the later column is the one read for it.
    explicit TableFields(std::vector<std::string> columnNames);

    /// Number of distinct field names (the number of cells of every row).
    size_t Count() const { return names.size(); }
    /// Number of columns of the field line, duplicates included.
    size_t ColumnCount() const { return columnCount; }
    /// Distinct names, in the order of their first column.
    const std::vector<std::string>& Names() const { return names; }
    /// Column read for the distinct field `slot`.
    size_t SourceColumn(size_t slot) const { return sourceColumn[slot]; }
    /// Slot of a field name, or -1 when the table has no such column.
    long Find(std::string_view name) const;

private:
    std::vector<std::string> names;
    std::vector<size_t> sourceColumn;
    std::map<std::string, size_t, std::less<>> slotOf;
    size_t columnCount = 0;
};

} // namespace game
