// Marker base of every plain singleton manager.
#pragma once

namespace game {

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

/// Every plain singleton registers here when first constructed, so that a test
/// can start from a process with no managers. The game itself never resets one.
class SingletonRegistry {
public:
    using Reset = void (*)();
    static void Add(Reset reset);
    /// Destroys every singleton made so far (newest first). Tests only.
    static void ResetAllForTests();
};

} // namespace game
