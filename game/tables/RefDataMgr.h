// The game's table registry: loads the sign-in, shop and task tables at start-up,
// one after another, before any manager reads them.
#pragma once

#include "engine/routine/Routine.h"
#include "game/tables/BaseRefDataMgr.h"

#include <string>

namespace game {

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    /// Set-up hook called before Init; nothing to prepare.
    void InitBasic() {}
    /// Loads RefSign, RefShop and RefTask into their maps, in that order.
    engine::Routine Init();
    /// Where the base reads table texts from: the asset loader's reference-data folder.
    static void LoadRefData(const std::string& name, const TextCallback& done);
};

} // namespace game
