// Stored booleans, keys named after enum values, per-item keys, and the switches.
#include "support/GameFixture.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SettingsMgr.h"
#include "game/tables/TaskType.h"

namespace game {
namespace {

// Writes values through the save helpers and reads them back from the runtime's key-value store,
// and the other way round, so that both the key and the stored form are pinned. Booleans are kept
// as the integers 1 and 0, enum keys use the name of the value, and per-item keys end in the id.
// The settings switches rest on the same booleans with a default of true.
class LocalSaveTest : public testsupport::GameFixture {
protected:
    engine::KeyValueStore& Store() { return rt().Store(); }
};

TEST_F(LocalSaveTest, OnlyAStoredOneReadsAsTrue) {
    EXPECT_TRUE(LocalSave::GetBool("k", true)) << "a missing key gives the default";
    EXPECT_FALSE(LocalSave::GetBool("k", false));
    // The key now exists with the right kind, so the default of true no longer counts; 2 is simply
    // not 1 and reads as false.
    Store().SetInt("k", 2);
    EXPECT_FALSE(LocalSave::GetBool("k", true));
    Store().SetString("k", "1");
    EXPECT_TRUE(LocalSave::GetBool("k", true)) << "a value of another kind reads as missing";
    LocalSave::SetBool("k", true);
    // The default of -1 tells a stored 0 or 1 from a key that was never written.
    EXPECT_EQ(Store().GetInt("k", -1), 1);
    LocalSave::SetBool("k", false);
    EXPECT_EQ(Store().GetInt("k", -1), 0);
}

TEST_F(LocalSaveTest, EnumKeysAreTheValueNames) {
    LocalSave::SetInt(TaskType::BestScore, 7);
    EXPECT_EQ(Store().GetInt("BestScore", 0), 7);
    EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 7);
    // Nothing was stored under SignInDay, so 4 comes back; the 7 stored for BestScore must not
    // leak into another key.
    EXPECT_EQ(LocalSave::GetInt(TaskType::SignInDay, 4), 4);
}

TEST_F(LocalSaveTest, PerItemKeysAppendThePlainDecimalId) {
    EXPECT_EQ(SaveKeys::WithId(SaveKeys::UNLOCK_ITEM_ID, 12), "UnLockItemId12");
    EXPECT_EQ(SaveKeys::WithId(SaveKeys::TASK_COMPLETE, 3), "TaskComplete3");
}

TEST_F(LocalSaveTest, SwitchesAreOnUntilSwitchedOff) {
    SettingsMgr& s = SettingsMgr::Instance();
    EXPECT_TRUE(s.OpenMusic());
    EXPECT_TRUE(s.OpenVirate());
    s.SetOpenMusic(false);
    // Switching off stores an explicit 0; a removed key would read as on again.
    EXPECT_EQ(Store().GetInt("OpenMusic", -1), 0);
    EXPECT_FALSE(s.OpenMusic());
    EXPECT_TRUE(s.OpenVirate());
    Store().SetInt("OpenVirate", 2);
    EXPECT_FALSE(s.OpenVirate()) << "a stored value other than 1 reads as off";
}

} // namespace
} // namespace game
