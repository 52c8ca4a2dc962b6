/*
 * Loads the reference tables one by one into the static maps of their record classes. Init starts
 * a routine per table and waits for it before starting the next.
 */
#include "game/tables/RefDataMgr.h"

#include "game/core/CoDelegator.h"
#include "game/core/LocalAssetMgr.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <vector>

namespace game {

// `done` may be called before this returns, when the loader has its answer at once.
void RefDataMgr::LoadRefData(const std::string& name, const TextCallback& done) {
    LocalAssetMgr::Instance().Load_RefData(name, done);
}

engine::Routine RefDataMgr::Init() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    std::vector<engine::Routine> list;
    list.push_back(Co_LoadGeneric(RefSign::cacheMap));
    list.push_back(Co_LoadGeneric(RefShop::cacheMap));
    list.push_back(Co_LoadGeneric(RefTask::cacheMap));
    for (auto& routine : list) {
        engine::RoutineHandle h = CoDelegator::StartRoutine(std::move(routine));
        // A table whose loader answered at once finished inside StartRoutine.
        if (h) co_await h;
    }
    engine::Log::Info("RefDataMgr Init End!!!");
}

} // namespace game
