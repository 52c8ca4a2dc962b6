// Raised while a record reads itself when the row cannot become a record at all
// (for example an enumeration column the table lacks). The parser catches it,
// reports the row and stores nothing for it.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class TableRowError : public std::runtime_error {
public:
    explicit TableRowError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace game
