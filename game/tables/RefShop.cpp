/*
 * Reads a shop item from a table row and finds stored items by id.
 */
#include "game/tables/RefShop.h"

#include "engine/log/Log.h"

namespace game {

void RefShop::LoadByLine(const TextRow& _value, int _line) {
    // Must come first, because the getters below read the row it makes current.
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<game::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
}

std::shared_ptr<const RefShop> RefShop::GetRef(int32_t id) {
    auto record = cacheMap.Find(id);
    if (record == nullptr) engine::Log::Error("error RefShop key:" + std::to_string(id));
    return record;
}

} // namespace game
