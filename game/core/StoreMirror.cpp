/*
 * Keeps one process-wide list of snapshot functions; TakeAll runs them and RestoreAll calls the
 * restores they gave.
 */
#include "game/core/StoreMirror.h"

#include <algorithm>

namespace game {
namespace {
std::vector<StoreMirror::Snapshot>& Snapshots() {
    static std::vector<StoreMirror::Snapshot> list;
    return list;
}
} // namespace

void StoreMirror::Add(Snapshot take) {
    std::vector<Snapshot>& list = Snapshots();
    if (take && std::find(list.begin(), list.end(), take) == list.end()) list.push_back(take);
}

std::vector<StoreMirror::Restore> StoreMirror::TakeAll() {
    std::vector<Restore> taken;
    // Empty restores are dropped here because RestoreAll calls each one unchecked, and calling an
    // empty std::function throws.
    for (Snapshot take : Snapshots())
        if (Restore r = take()) taken.push_back(std::move(r));
    return taken;
}

void StoreMirror::RestoreAll(const std::vector<Restore>& taken) {
    for (const Restore& r : taken) r();
}

} // namespace game
