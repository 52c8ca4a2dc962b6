// One shop item, a row of the table "shop".
#pragma once

#include "game/tables/RefBase.h"
#include "game/tables/RefMap.h"
#include "game/tables/UnLockType.h"

#include <memory>
#include <string>

namespace game {

class RefShop : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefShop";

    /// All shop items by ItemId, in the table's row order; filled once at start-up.
    static inline RefMap<int32_t, RefShop> cacheMap;

    int32_t ItemId = 0;
    game::UnLockType UnLockType = game::UnLockType::None;
    /// Gold: the gold required; Task: the TaskId that must be complete; None: unused.
    int32_t Param = 0;
    /// For Gold and Task a format text whose {0} receives the number to reach.
    std::string Desc;

    std::string_view GetTypeName() const override { return TYPE_NAME; }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const TextRow& _value, int _line) override;

    /// The item under `id`, or none after the error line "error RefShop key:<id>".
    static std::shared_ptr<const RefShop> GetRef(int32_t id);
};

} // namespace game
