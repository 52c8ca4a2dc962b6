/*
 * Finds the slot of a colour code and tells whether a look overrides anything at all.
 */
#include "game/tables/ItemLook.h"

namespace game {

int ItemLook::SlotOf(std::string_view code) {
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == code) return static_cast<int>(i);
    return -1;
}

const ShotLook* ItemLook::ShotFor(std::string_view code) const {
    const int slot = SlotOf(code);
    if (slot < 0 || !shots[static_cast<size_t>(slot)]) return nullptr;
    return &*shots[static_cast<size_t>(slot)];
}

// patternColor is not tested, because under the Plain pattern there are no stripes or dots for it
// to colour.
bool ItemLook::IsPlain() const {
    for (const auto& shot : shots)
        if (shot) return false;
    return shape == BalloonShape::Round && pattern == BalloonPattern::Plain && !gunBody && !gunAccent;
}

} // namespace game
