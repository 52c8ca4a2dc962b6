// One kind of trap as the content names it: the trap switch's object name, how shooting the
// switch starts the trap part, and how the part knocks an enemy it touches. TrapMgr holds
// the table of every kind; the content checker reads the same table.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

#include <string_view>

namespace game {

class TrapMgr;

struct TrapKind {
    /// The switch's object name in the content ("DropBallTrap").
    std::string_view name;
    /// Sets the trap part going; false (after an error line) when a piece it needs is missing.
    bool (TrapMgr::*start)(engine::Transform* part);
    /// Knocks the touched enemy part and steers the current trap part.
    void (TrapMgr::*knock)(const engine::Collision& c, engine::GameObject* other);
};

} // namespace game
