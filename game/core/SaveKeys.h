// Every key the game keeps in the key-value store. Per-item keys are a prefix followed
// by the id in plain decimal ("UnLockItemId" and 12 give "UnLockItemId12"). The counters
// of tasks are stored under the names of their TaskType values ("SignInDay", "BestScore").
#pragma once

#include <string>
#include <string_view>

namespace game {

struct SaveKeys {
    static constexpr std::string_view LEVEL = "level";        ///< int, current level 1..3
    static constexpr std::string_view LOG_LEVEL = "LogLevel"; ///< int, level counter, never wraps
    static constexpr std::string_view GOLD = "Gold";          ///< int, default 0
    static constexpr std::string_view GRADE = "Grade";        ///< int, default 1
    static constexpr std::string_view GRADE_EXP = "GradeExp"; ///< int, experience toward the next grade, default 0
    static constexpr std::string_view LAST_SIGNED_TIME = "LastSignedTime"; ///< text, date of the last sign-in
    static constexpr std::string_view TASK_COMPLETE =
        "TaskComplete"; ///< prefix + task id: bool, reward taken
    static constexpr std::string_view UNLOCK_ITEM_ID =
        "UnLockItemId";                                          ///< prefix + item id: int, 1 = unlocked
    static constexpr std::string_view NEW_ITEM_ID = "NewItemId"; ///< prefix + item id: int, 1 = new
    static constexpr std::string_view USE_ITEM_ID = "UseItemID"; ///< int, id of the item in use
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";   ///< int as bool, default on
    static constexpr std::string_view VIRATE_KEY = "OpenVirate"; ///< int as bool, default on
    static constexpr std::string_view SOUND_KEY = "OpenSound";   ///< sound effects switch: int as bool, default on
    static constexpr std::string_view HINT_DRAG_DONE = "HintDragDone"; ///< int, 1 once the finger's lesson is learnt
    static constexpr std::string_view HINT_TRAP_DONE = "HintTrapDone"; ///< int, 1 once a trap switch has been shot
    static constexpr std::string_view LANGUAGE_KEY = "Language"; ///< text, interface language code; absent: the device's
    static constexpr std::string_view LEVEL_STARS =
        "LevelStars"; ///< prefix + level: int 0..3, the best stars of a won level

    /// The per-item key: `prefix` immediately followed by `id` in decimal.
    static std::string WithId(std::string_view prefix, int id) {
        return std::string(prefix) + std::to_string(id);
    }
};

} // namespace game
