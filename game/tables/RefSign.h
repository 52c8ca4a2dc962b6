// One day of the daily sign-in, a row of the table "sign".
#pragma once

#include "game/tables/RefBase.h"
#include "game/tables/RefMap.h"
#include "game/tables/RewardType.h"

#include <memory>

namespace game {

class RefSign : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefSign";

    /// All sign-in days by Day, in the table's row order; filled once at start-up.
    static inline RefMap<int32_t, RefSign> cacheMap;

    /// Counted from 1: day N is the N-th sign-in.
    int32_t Day = 0;
    game::RewardType RewardType = game::RewardType::Coin;
    int32_t RewardNum = 0;

    std::string_view GetTypeName() const override { return TYPE_NAME; }
    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const TextRow& _value, int _line) override;

    /// The day under `id`, or none after the error line "error RefSign key:<id>".
    static std::shared_ptr<const RefSign> GetRef(int32_t id);
};

} // namespace game
