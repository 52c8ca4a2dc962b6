// Kind of a sign-in day's reward.
#pragma once

#include "game/tables/EnumInfo.h"

namespace game {

// Lists the reward kinds and pairs each with its name as text; Coin is zero, so an empty table
// cell reads as Coin.
enum class RewardType : int32_t {
    Coin = 0,
    Item = 1,
};

template <>
struct EnumInfo<RewardType> {
    static constexpr std::string_view kShortName = "RewardType";
    static constexpr std::pair<std::string_view, RewardType> kValues[] = {{"Coin", RewardType::Coin},
                                                                         {"Item", RewardType::Item}};
};

} // namespace game
