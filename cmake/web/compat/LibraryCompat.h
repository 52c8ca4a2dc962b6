// Included ahead of every source of the browser build: the C++20 library pieces the code
// uses that the browser build's older standard library lacks (std::bit_cast, floating-point
// std::from_chars). Each is declared only where the library has none.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_to_chars)
namespace compat_detail {

// from_chars's rules over the C library's correctly rounding strtof / strtod: no leading
// white space or plus sign, no "0x" prefix (in the general format "0x1" reads as the 0;
// the hexadecimal format reads the digits without it), the value left alone when nothing
// matches or the number is out of range. The fixed and scientific formats read as general.
template <class T, class Parse>
from_chars_result FromChars(const char* first, const char* last, T& value, chars_format format, Parse parse) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+')
        return {first, errc::invalid_argument};
    const size_t sign = *first == '-' ? 1 : 0;
    string text(first, last);
    const bool prefixed = text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X');
    size_t added = 0;
    if (format == chars_format::hex) {
        if (prefixed) text.resize(sign + 1);
        else text.insert(sign, "0x"), added = 2;
    } else if (prefixed) {
        text.resize(sign + 1);
    }
    errno = 0;
    char* end = nullptr;
    const T parsed = parse(text.c_str(), &end);
    const size_t consumed = static_cast<size_t>(end - text.c_str());
    if (consumed <= sign + added) return {first, errc::invalid_argument};
    const char* stop = first + (consumed - added);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

} // namespace compat_detail

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return compat_detail::FromChars(first, last, value, format, [](const char* s, char** e) { return strtof(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return compat_detail::FromChars(first, last, value, format, [](const char* s, char** e) { return strtod(s, e); });
}
#endif

} // namespace std
