// Names of the enumerations that table cells may hold. An enumeration takes part
// by specialising EnumInfo with its short name and its named values.
#pragma once

#include "game/tables/TableText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game {

/// Specialise with `static constexpr std::string_view kShortName` and
/// `static constexpr std::pair<std::string_view, E> kValues[]` (the value numbered 0 first).
template <class E>
struct EnumInfo;

template <class E>
concept TableEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kShortName;
    EnumInfo<E>::kValues;
};

/// The value named by `text` ignoring letter case, or the value with the number
/// written in `text` (a number need not name a value); none otherwise.
template <TableEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    text = TableText::Trim(text);
    for (const auto& [name, value] : EnumInfo<E>::kValues)
        if (TableText::EqualsIgnoreCase(name, text)) return value;
    int32_t number = 0;
    if (TableText::ParseInt32(text, number)) return static_cast<E>(number);
    return std::nullopt;
}

/// The name of `value`, or its number in decimal when it names no value.
template <TableEnum E>
std::string EnumName(E value) {
    for (const auto& [name, v] : EnumInfo<E>::kValues)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace game
