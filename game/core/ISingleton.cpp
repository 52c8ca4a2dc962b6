/*
 * Collects one reset function per registration and runs them in reverse order, emptying the list.
 */
#include "game/core/ISingleton.h"

#include <vector>

namespace game {
namespace {
std::vector<SingletonRegistry::Reset>& Resets() {
    static std::vector<SingletonRegistry::Reset> resets;
    return resets;
}
} // namespace

void SingletonRegistry::Add(Reset reset) { Resets().push_back(reset); }

void SingletonRegistry::ResetAllForTests() {
    auto& resets = Resets();
    while (!resets.empty()) {
        // Copied and popped before the call, so a reset that registers again cannot disturb this
        // entry.
        Reset r = resets.back();
        resets.pop_back();
        r();
    }
}

} // namespace game
