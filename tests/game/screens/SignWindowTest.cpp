// The sign-in window of the app package over test rows: one reused clone per day, each
// showing exactly the control of its state with its caption and reward; a claim through
// the window's button pays once per calendar day; the list follows SignDayChange only
// while the window is open. Presses go through the engine's input path.
#include "game/screens/ProgressScreenFixture.h"

#include "game/core/LocalSave.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/SignMgr.h"
#include "game/screens/SignWindow.h"

using namespace engine;
using namespace testsupport;
using game::SignItemView;
using game::SignMgr;
using game::SignWindow;

namespace {

class SignWindowTest : public ProgressScreenFixture {
protected:
    void StartSign(int days = 7) {
        for (int d = 1; d <= days; ++d)
            AddSign(d, d * 10);
        StartProgress();
    }
    SignWindow* Sign() { return SignWindow::Instance(); }
    SignItemView& Day(size_t i) { return *Sign()->signProxyList.at(i); }
    /// "get", "signed", "lock" or several joined: the controls a day shows.
    std::string Shows(size_t i) {
        SignItemView& v = Day(i);
        std::string out;
        if (v.btnCanGet->gameObject()->activeSelf()) out += "get ";
        if (v.imgGet->gameObject()->activeSelf()) out += "signed ";
        if (v.btnLock->gameObject()->activeSelf()) out += "lock ";
        return out.empty() ? "" : out.substr(0, out.size() - 1);
    }
    int CloneCount() {
        int n = 0;
        Transform* list = Sign()->transListParent.Get();
        for (int i = 0; i < list->childCount(); ++i)
            n += list->GetChild(i)->gameObject()->name == "dayPrefab(Clone)";
        return n;
    }
};

} // namespace

TEST_F(SignWindowTest, SevenDaysMakeSevenClonesOnTheFirstOpeningReusedOnEveryLaterOne) {
    StartSign();
    ASSERT_NE(Sign(), nullptr);
    EXPECT_FALSE(Sign()->dayPrefab->activeSelf());
    EXPECT_EQ(CloneCount(), 0);
    Open<SignWindow>();
    ASSERT_EQ(CloneCount(), 7);
    std::vector<GameObject*> first;
    for (auto& v : Sign()->signProxyList)
        first.push_back(v->signGo.Get());
    for (int round = 0; round < 2; ++round) {
        Tap(Sign()->btnClose.Get());
        StepSeconds(0.4f);
        EXPECT_FALSE(Sign()->gameObject()->activeSelf());
        Open<SignWindow>();
    }
    EXPECT_EQ(CloneCount(), 7);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Day(i).signGo.Get(), first[i]) << i;

    // Fewer days: the surplus views are hidden, not destroyed.
    game::RefSign::cacheMap.Clear();
    AddSign(1, 10);
    AddSign(2, 20);
    SignMgr::Instance().InitList();
    Sign()->RefreshList();
    EXPECT_EQ(CloneCount(), 7);
    EXPECT_TRUE(Day(1).signGo->activeSelf());
    EXPECT_FALSE(Day(2).signGo->activeSelf());
    EXPECT_EQ(Day(2).signInfo, nullptr);
}

TEST_F(SignWindowTest, EachDayShowsExactlyTheControlOfItsStateWithItsCaptionAndReward) {
    game::LocalSave::SetInt("SignInDay", 2);
    game::LocalSave::SetString("LastSignedTime", "2024-03-04");
    StartSign(4);
    Open<SignWindow>();
    EXPECT_EQ(Shows(0), "signed");
    EXPECT_EQ(Shows(1), "signed");
    EXPECT_EQ(Shows(2), "get");
    EXPECT_EQ(Shows(3), "lock");
    EXPECT_EQ(Day(2).txtDay->text, "Day 3");
    EXPECT_EQ(Day(2).txtReward->text, "30");
    EXPECT_EQ(Day(3).txtDay->text, "Day 4");
}

TEST_F(SignWindowTest, AClaimPaysOncePerCalendarDayAndTheNextDayOpensTomorrow) {
    StartSign();
    SignWindow* w = Open<SignWindow>();
    EXPECT_EQ(Shows(0), "get");
    EXPECT_EQ(Shows(1), "lock");
    EXPECT_EQ(w->txtGold->text, "0");

    Tap(Day(0).btnCanGet.Get());
    EXPECT_EQ(Shows(0), "signed") << "the claimed day turns signed at once";
    EXPECT_EQ(Shows(1), "lock");
    EXPECT_EQ(Store().GetInt("Gold", 0), 10);
    EXPECT_EQ(Store().GetInt("SignInDay", 0), 1);
    EXPECT_EQ(w->txtGold->text, "10");

    // Again the same calendar day: a tap on the locked day, the signed day's own claim
    // (its button is hidden, so called directly), and a reopening change nothing.
    Tap(Day(1).btnLock.Get());
    Day(0).OnGetClick();
    Day(1).OnGetClick();
    Tap(w->btnClose.Get());
    StepSeconds(0.4f);
    Open<SignWindow>();
    EXPECT_EQ(Shows(1), "lock");
    EXPECT_EQ(Store().GetInt("Gold", 0), 10);
    EXPECT_EQ(Store().GetInt("SignInDay", 0), 1);

    // The next calendar day: an opening shows day 2 ready (the game may have run past midnight).
    Tap(w->btnClose.Get());
    StepSeconds(0.4f);
    clock->NextDay();
    Open<SignWindow>();
    EXPECT_EQ(Shows(1), "get");
    Tap(Day(1).btnCanGet.Get());
    EXPECT_EQ(Shows(1), "signed");
    EXPECT_EQ(Store().GetInt("Gold", 0), 30);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2024-03-06");
}

TEST_F(SignWindowTest, TheListFollowsSignDayChangeOnlyWhileTheWindowIsOpen) {
    StartSign(3);
    SignMgr& sign = SignMgr::Instance();
    Open<SignWindow>();
    Tap(Sign()->btnClose.Get());
    StepSeconds(0.4f);
    sign.SetSignDay(2); // sends SignDayChange while the window is closed
    sign.RefreshList();
    EXPECT_EQ(Shows(0), "get");
    EXPECT_EQ(Shows(1), "lock");
    Open<SignWindow>();
    EXPECT_EQ(Shows(0), "signed");
    EXPECT_EQ(Shows(1), "signed");
    EXPECT_EQ(Shows(2), "get") << "nothing signed today yet";

    // Open: new states show once SignDayChange arrives, not before.
    game::LocalSave::SetInt("SignInDay", 0);
    sign.RefreshList();
    EXPECT_EQ(Shows(0), "signed");
    sign.SetSignDay(0);
    EXPECT_EQ(Shows(0), "get");
    EXPECT_EQ(Shows(1), "lock");
}
