/*
 * Reads a sign-in day from a table row and finds stored days by number.
 */
#include "game/tables/RefSign.h"

#include "engine/log/Log.h"

namespace game {

void RefSign::LoadByLine(const TextRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Day = GetInt("Day");
    // An empty cell or an unknown name gives Coin, the zero value.
    RewardType = GetEnum<game::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

std::shared_ptr<const RefSign> RefSign::GetRef(int32_t id) {
    auto record = cacheMap.Find(id);
    if (record == nullptr) engine::Log::Error("error RefSign key:" + std::to_string(id));
    return record;
}

} // namespace game
