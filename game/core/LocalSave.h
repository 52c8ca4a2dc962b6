// Thin static access to the engine's key-value store, adding booleans (stored as 1 or 0)
// and keys named after enum values. An enum takes part when a function EnumName(value)
// returning its name is found for it (the tables give one for every table enum), so
// TaskType::BestScore reads and writes the key "BestScore".
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

/// An enum with a name function found by argument-dependent lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string>;
};

class LocalSave {
public:
    /// The integer under `key`, or `def` when missing or of another kind.
    static int GetInt(std::string_view key, int def);
    template <NamedEnum E> static int GetInt(E key, int def) {
        return GetInt(std::string(EnumName(key)), def);
    }
    static void SetInt(std::string_view key, int value);
    template <NamedEnum E> static void SetInt(E key, int value) { SetInt(std::string(EnumName(key)), value); }

    /// True only when the stored integer is exactly 1; a missing key gives `def`.
    static bool GetBool(std::string_view key, bool def);
    static void SetBool(std::string_view key, bool value);

    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// Erases every key of the store.
    static void DeleteAll();
    /// Runs `writes` as one group of the store: the keys one player action writes (a reward,
    /// a sign-in, an unlock), also those written by the bus listeners it reaches, are kept all
    /// together or not at all. Nested groups join the outermost one. False, with an error line
    /// naming `what`, when the group was rolled back; the managers' copies of stored values
    /// (see StoreMirror) are then put back as they were before the group, which is what the
    /// store holds.
    static bool Transaction(std::string_view what, const std::function<void()>& writes);
};

} // namespace game
