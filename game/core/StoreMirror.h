// StoreMirror: the copies of stored values that managers keep in memory (the gold, the
// grade, the level, the task and item states) put back as they were when a group of store
// writes is rolled back, so that memory never holds what the store refused. Without it a
// refused reward would stay in memory and be written by the next group that succeeds,
// leaving a store that no sequence of whole groups gives.
#pragma once

#include <functional>
#include <vector>

namespace game {

class StoreMirror {
public:
    /// Puts one manager's values back as they were when it was made.
    using Restore = std::function<void()>;
    /// Captures one manager's values; an empty Restore when the manager does not exist.
    using Snapshot = Restore (*)();

    /// Adds a manager's snapshot; adding the same function again changes nothing. The
    /// function must stay valid for the whole process (a static member function).
    static void Add(Snapshot take);
    /// The values of every added manager, captured now.
    static std::vector<Restore> TakeAll();
    /// Puts back what TakeAll captured, in the order captured.
    static void RestoreAll(const std::vector<Restore>& taken);
};

} // namespace game
