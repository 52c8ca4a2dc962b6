// A gold item from the first day to the level it dresses, end to end on the real engine,
// headless, over the whole app package with a calendar the test turns: five daily rewards
// claimed through the daily reward window pay for the "Ocean" item (500 gold), which is
// unlocked through the shop's item panel and chosen by a tap; the next level played has the
// gun's balls in the item's colours, fires bullets in them, and every balloon those bullets
// leave takes the item's balloon colour.
#include "AppPackageFlowFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/autoplay/TargetPicker.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/screens/MainWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/tables/ItemLookTable.h"

#include <set>

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::MainWindow;
using game::ShopWindow;
using game::SignWindow;

namespace {

class ItemLookFlowTest : public e2e::AppPackageFlowFixture {
protected:
    void SetUp() override {
        AppPackageFlowFixture::SetUp();
        e2e::CopyAppPackage(assets);
    }
    void ClaimToday(size_t dayIndex) {
        TapAndSettle(MainWindow::Instance()->btnSign.Get());
        SignWindow* sign = SignWindow::Instance();
        ASSERT_TRUE(sign->hasOpen);
        Tap(sign->signProxyList.at(dayIndex)->btnCanGet.Get());
        TapAndSettle(sign->btnClose.Get());
    }
    static Color ColourOf(const GameObject* g) {
        return g->GetComponent<MeshRenderer>()->sharedMaterial()->color;
    }
    ScriptedInputSource& Pointer() { return dynamic_cast<ScriptedInputSource&>(*rt().inputSource); }
    /// A colour as text, for sets and messages.
    static std::string Text(const Color& c) {
        return std::to_string(int(c.r * 255 + 0.5f)) + "," + std::to_string(int(c.g * 255 + 0.5f)) + "," +
               std::to_string(int(c.b * 255 + 0.5f));
    }
    /// The ball colours of a look.
    static std::set<std::string> BallColours(const game::ItemLook& look) {
        std::set<std::string> colours;
        for (const auto& shot : look.shots)
            if (shot) colours.insert(Text(shot->ball));
        return colours;
    }
    /// Starts the waiting level with a press on it, then shoots at its enemies as a player
    /// would until balloons hang on three: every bullet and balloon wears `look`.
    void ShootAndCheckTheLook(const game::ItemLook& look, const std::set<std::string>& ballColours) {
        game::PlayerMgr& player = game::PlayerMgr::Instance();
        // The level starts on the first press on it; then shoot at its enemies as a player
        // would, until balloons hang on some.
        Pointer().Set({Vector2(270, 500), true});
        StepFrames(2);
        Pointer().SetHeld(false);
        StepSeconds(1.5f);
        game::TargetPicker picker;
        std::set<int> bulletsSeen;
        int balloons = 0;
        Ref<Transform> lastBalloon;
        for (int frame = 0; frame < 60 * 20 && balloons < 3; ++frame) {
            const auto at = picker.Pick(*Camera::main());
            Pointer().Set({at.value_or(Vector2(270, 600)), at.has_value() && frame % 20 < 14});
            StepFrames(1);
            if (GameObject* b = player.bullt.Get(); b && b->activeSelf() && !bulletsSeen.count(b->Id().index)) {
                bulletsSeen.insert(b->Id().index);
                const std::string name = b->GetComponent<MeshRenderer>()->sharedMaterial()->name;
                EXPECT_EQ(name.substr(name.size() - 2), "_1") << "a bullet of the item's look: " << name;
                EXPECT_TRUE(ballColours.count(Text(ColourOf(b)))) << "a bullet in " << Text(ColourOf(b));
            }
            Transform* balloon = game::BulltMgr::Instance().balloon.Get();
            if (!balloon || balloon == lastBalloon.Get()) continue;
            lastBalloon = balloon;
            ++balloons;
            Transform* skin = balloon->Find("Skin");
            ASSERT_NE(skin, nullptr);
            const std::string name = skin->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->name;
            const game::ShotLook* shot = look.ShotFor(name.substr(8, 3));
            ASSERT_NE(shot, nullptr) << name;
            EXPECT_EQ(ColourOf(skin->gameObject()), shot->balloon) << balloon->gameObject()->name;
        }
        Pointer().SetHeld(false);
        EXPECT_GE(balloons, 3) << "shots at the enemies left balloons";
        EXPECT_FALSE(bulletsSeen.empty());
    }
};

} // namespace

TEST_F(ItemLookFlowTest, DailyRewardsPayForAGoldItemWhoseLookTheNextLevelWears) {
    game::SignMgr::Instance().SetClock(clock);
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    StepSeconds(0.5f);
    for (size_t day = 0; day < 5; ++day) {
        if (day > 0) clock->NextDay();
        ClaimToday(day);
    }
    ASSERT_EQ(Store().GetInt("Gold", 0), 580);

    // The shop: "Ocean" costs 500 gold; its panel's unlock is live; a tap on its tile uses it.
    TapAndSettle(MainWindow::Instance()->btnShop.Get());
    ShopWindow* shop = ShopWindow::Instance();
    game::ShopItemView& ocean = *shop->itemProxyList.at(1);
    EXPECT_EQ(ocean.txtName->text, "Ocean");
    EXPECT_EQ(ocean.txtNeed->text, "Unlock it!");
    Tap(ocean.btnLock.Get());
    ASSERT_TRUE(shop->infoView->IsOpen());
    EXPECT_EQ(shop->infoView->txtUnLock->text, "UNLOCK");
    Tap(shop->infoView->btnUnLock.Get());
    EXPECT_EQ(Store().GetInt("UnLockItemId1", 0), 1);
    Tap(ocean.btnClick.Get());
    EXPECT_EQ(Store().GetInt("UseItemID", -1), 1);
    EXPECT_TRUE(Shown(ocean.goInUse.Get()));
    TapAndSettle(shop->btnClose.Get());

    // The next level: the level is started again as the game-over window's "Restart" does.
    game::LoadSceneMgr::Instance().LoadScene("Level1", GameState::Main, false);
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    StepSeconds(0.5f);
    const game::ItemLook* look = game::ItemLookTable::Instance().Get(1);
    ASSERT_NE(look, nullptr);
    const std::set<std::string> ballColours = BallColours(*look);
    game::PlayerMgr& player = game::PlayerMgr::Instance();
    ASSERT_EQ(player.bulltList.size(), 4u);
    for (const auto& ball : player.bulltList)
        EXPECT_TRUE(ballColours.count(Text(ColourOf(ball.Get())))) << "a gun ball in " << Text(ColourOf(ball.Get()));

    ShootAndCheckTheLook(*look, ballColours);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

// The item is chosen in the shop over the level waiting for its first press, and the
// level on screen wears it at once: the gun's balls, the bullets they fire and the
// balloons those leave, without the level being loaded again.
TEST_F(ItemLookFlowTest, AnItemChosenInTheShopDressesTheLevelOnScreenAtOnce) {
    Store().SetInt("UnLockItemId1", 1); // "Ocean" is the player's already
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    StepSeconds(0.5f);
    const game::ItemLook* look = game::ItemLookTable::Instance().Get(1);
    ASSERT_NE(look, nullptr);
    const std::set<std::string> ballColours = BallColours(*look);
    game::PlayerMgr& player = game::PlayerMgr::Instance();
    ASSERT_EQ(player.bulltList.size(), 4u);
    const GameObject* gun = player.bulltList[0].Get();
    for (const auto& ball : player.bulltList)
        EXPECT_FALSE(ballColours.count(Text(ColourOf(ball.Get())))) << "the level starts in the templates' look";

    TapAndSettle(MainWindow::Instance()->btnShop.Get());
    ShopWindow* shop = ShopWindow::Instance();
    game::ShopItemView& ocean = *shop->itemProxyList.at(1);
    ASSERT_EQ(ocean.txtName->text, "Ocean");
    Tap(ocean.btnClick.Get());
    ASSERT_EQ(Store().GetInt("UseItemID", -1), 1);
    TapAndSettle(shop->btnClose.Get());
    ASSERT_EQ(player.bulltList[0].Get(), gun) << "the same level, not a new one";
    for (const auto& ball : player.bulltList)
        EXPECT_TRUE(ballColours.count(Text(ColourOf(ball.Get())))) << "a gun ball in " << Text(ColourOf(ball.Get()));
    ShootAndCheckTheLook(*look, ballColours);
}
