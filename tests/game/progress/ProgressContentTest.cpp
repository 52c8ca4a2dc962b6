// The progression over the tables of the app package, started the way the game starts it
// (currency, grade, score, shop, tasks, sign-in): three days of sign-in pay their gold
// and complete the sign-in task, whose shop item unlocks without a tap.
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/SignMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/startup/Launch.h"
#include "game/tables/D2TableMgr.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace game {
namespace {

using engine::LogLevel;

// Fills one of the static row maps from a text file of the app package. The file is opened in
// binary mode so that the parser gets its bytes without line-end conversion.
template <class R>
void LoadAppTable(RefMap<int32_t, R>& map, const std::string& name) {
    std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + name + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText(name, text.str(), 2, 3));
}

class ProgressContentTest : public ProgressFixture {
protected:
    // The order matters: the base fixture empties the row maps, so the tables are loaded after it,
    // and the managers start last because they build their items and tasks from those rows. The
    // log is cleared before InitProgress, so an error during start-up still fails the check at the
    // end of the sign-in test.
    void SetUp() override {
        ProgressFixture::SetUp();
        LoadAppTable(RefSign::cacheMap, "sign");
        LoadAppTable(RefShop::cacheMap, "shop");
        LoadAppTable(RefTask::cacheMap, "task");
        log.Clear();
        Launch::InitProgress();
    }
    // A year_month_day has no addition of days. Going through sys_days makes the step carry
    // correctly over the end of a month or a year.
    void NextDay() { clock->today = std::chrono::sys_days{clock->today} + std::chrono::days{1}; }
};

TEST_F(ProgressContentTest, ThreeDaysOfSignInUnlockTheSignInItem) {
    ShopMgr& shop = ShopMgr::Instance();
    SignMgr& sign = SignMgr::Instance();
    // The item is fetched once and kept. Its state is checked through the same pointer after the
    // sign-ins, so the unlock must change this object in place.
    std::shared_ptr<ShopItemInfo> item = shop.GetItemInfo(2);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetDesc(), "累计签到3天即可解锁");
    EXPECT_EQ(item->GetProgress(), "<color=#FF0000>0</color>/3");
    for (int day = 1; day <= 3; ++day) {
        // The first sign-in happens on the starting date; the later ones each need a new calendar
        // day, which HasCanSign confirms before the sign-in.
        if (day > 1) NextDay();
        ASSERT_TRUE(sign.HasCanSign()) << day;
        sign.TrySign(day);
    }
    // The three rewards add up to 230. That is below the 500 of item 1, which is why the attempt
    // on it further down fails.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50 + 80 + 100);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
    EXPECT_EQ(item->itemState, ShopItemState::CanUse);
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 1);
    EXPECT_EQ(shop.GetItemInfo(1)->TryUnLockItem(), UnLockItemResult::Fail) << "500 gold needed";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ProgressContentTest, BestScoreUnlocksItsItemsOnePerThreshold) {
    // A single write of 500 reaches the threshold of item 4 but not the 2000 of item 7, whose
    // progress text still takes over the new score.
    ScoreMgr::Instance().SetBestScore(500);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(4)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(7)->itemState, ShopItemState::Lock);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(7)->GetProgress(), "<color=#FF0000>500</color>/2000");
}

} // namespace
} // namespace game
