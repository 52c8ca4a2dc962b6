/*
 * Fills a window's settings from its content fields. The three enum fields go through ReadEnum,
 * which turns a name or a number into the enum value by its position in a name table; the other
 * fields are read directly by the reader.
 */
#include "game/windowkit/WindowInfo.h"

#include <array>
#include <string>
#include <utility>

namespace game {
namespace {

// Template authors write enum values by name; numbers are accepted as well.
template <class E, size_t N>
void ReadEnum(engine::FieldReader& reader, const char* key, const std::array<const char*, N>& names, E& out) {
    const nlohmann::json* raw = reader.Raw(key);
    // An absent key leaves the default from the header in place.
    if (!raw) return;
    if (raw->is_number_integer()) {
        int v = engine::ContentJson::Int(*raw, std::string("field \"") + key + "\"");
        // The table size is the upper bound: with the four window type names, 0 to 3 are accepted
        // and 4 is reported.
        if (v < 0 || v >= static_cast<int>(N))
            reader.Fail(std::string("field \"") + key + "\": no value " + std::to_string(v));
        out = static_cast<E>(v);
        return;
    }
    if (raw->is_string()) {
        const std::string s = raw->get<std::string>();
        // The index of the matching name becomes the value, so "Tips" at index 2 gives
        // WindowType::Tips. The match is exact, including case.
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
        reader.Fail(std::string("field \"") + key + "\": unknown value \"" + s + "\"");
    }
    reader.Fail(std::string("field \"") + key + "\": expected a name or a number");
}

// Both tables must keep the order of their enums without gaps, and a new enum value needs its name
// here.
constexpr std::array<const char*, 4> kWindowTypeNames{"Normal", "Modal", "Tips", "System"};
constexpr std::array<const char*, 6> kAnimNames{"None",  "Position",      "Scale",
                                                "Alpha", "ScaleAndAlpha", "Custom"};

} // namespace

void WindowInfo::ReadFields(WindowInfo& info, engine::FieldReader& reader) {
    ReadEnum(reader, "windowType", kWindowTypeNames, info.windowType);
    ReadEnum(reader, "animType", kAnimNames, info.animType);
    ReadEnum(reader, "closeAnimType", kAnimNames, info.closeAnimType);
    reader.Read("animTime", info.animTime);
    reader.Read("closeOnEmpty", info.closeOnEmpty);
    reader.Read("mask", info.mask);
    reader.Read("defaultPos", info.defaultPos);
    reader.Read("openPos", info.openPos);
    reader.Read("group", info.group);
}

} // namespace game
