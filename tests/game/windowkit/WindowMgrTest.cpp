/*
 * Drives the window manager through creation, opening, closing, group rules, failed templates and
 * the back key, on the real UI root. A test writes templates first, since a window is built from
 * its template on the first request. Two records are then compared: openList, which holds open
 * windows in opening order, and the hook journal. TakeHooks empties that journal, so calling it
 * before the step under test drops the entries of the preparation.
 */
#include "support/WindowFixture.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/screens/BackKeyProxy.h"

using namespace engine;
using namespace testsupport;

namespace {

class WindowMgrTest : public WindowFixture {
protected:
    static size_t Count(const std::vector<std::string>& hooks, const std::string& entry) {
        return static_cast<size_t>(std::count(hooks.begin(), hooks.end(), entry));
    }
};

} // namespace

TEST_F(WindowMgrTest, AWindowIsMadeOnceHiddenOnTheCanvasOfItsType) {
    WriteWindow("WinA", R"(, "windowType": "Tips")");
    WinA* a = WinA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "Win_WinA");
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(a->hasOpen);
    // Index 2 is the tip canvas, the one a window of type Tips belongs to.
    EXPECT_EQ(a->transform()->parent(), CanvasOf(2));
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"InitCtrl:WinA", "Activated:WinA", "Deactivated:WinA"}))
        << "the creation step runs while the clone is active";
    EXPECT_EQ(Windows().GetWindow("WinA"), a);
    EXPECT_EQ(WinA::Instance(), a);
    EXPECT_TRUE(Windows().openList.empty()) << "Instance never opens";
}

TEST_F(WindowMgrTest, WindowsSurviveSceneLoads) {
    assets.Write("Scenes/Other.json", R"({"kind": "scene", "roots": [{"name": "X"}]})");
    WriteWindow("WinA", "");
    Windows().OpenWindow<WinA>();
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    ASSERT_NE(WinA::Instance(), nullptr);
    // Instance would build a new window if the old one were lost, and a new one starts with
    // hasOpen false. A true flag therefore shows that the same window lived through the load.
    EXPECT_TRUE(WinA::Instance()->hasOpen);
    EXPECT_TRUE(uiRoot);
}

TEST_F(WindowMgrTest, TheLatestOpenedWindowOfACanvasIsDrawnOnTop) {
    WriteWindow("WinA", "");
    WriteWindow("WinB", "");
    Windows().OpenWindow<WinA>();
    Windows().OpenWindow<WinB>();
    Windows().CloseWindow<WinA>();
    Windows().OpenWindow<WinA>();
    // Siblings draw in child order, so the window on top is the last child. The open list runs
    // WinA; WinA, WinB; WinB; WinB, WinA: reopening puts a window at the end instead of back in
    // its old place.
    EXPECT_EQ(CanvasOf(0)->GetChild(CanvasOf(0)->childCount() - 1), WinA::Instance()->transform());
    EXPECT_EQ(Windows().openList, (std::vector<std::string>{"WinB", "WinA"}));
}

TEST_F(WindowMgrTest, OpeningAWindowOfAGroupClosesTheOthersOfThatGroupOnly) {
    WriteWindow("WinA", R"(, "group": 2, "closeAnimType": "Scale")");
    WriteWindow("WinB", R"(, "group": 2)");
    WriteWindow("WinC", "");
    WriteWindow("HookWindow", "");
    Windows().OpenWindow<WinC>();
    Windows().OpenWindow<HookWindow>();
    Windows().OpenWindow<WinA>();
    // Creates WinB early, so that its InitCtrl, Activated and Deactivated entries are thrown away
    // by the next line. Otherwise they would come from OpenWindow and shift the hook positions
    // checked below.
    WinB::Instance();
    TakeHooks();
    Windows().OpenWindow<WinB>();
    const std::vector<std::string> hooks = TakeHooks();
    ASSERT_GE(hooks.size(), 3u);
    EXPECT_EQ(hooks[0], "ClearMsg:WinA") << "the other window closes before the new one opens";
    EXPECT_EQ(hooks[1], "OnPreClose:WinA");
    EXPECT_EQ(hooks[2], "OnPreOpen:WinB");
    EXPECT_EQ(Windows().openList, (std::vector<std::string>{"WinC", "HookWindow", "WinB"}))
        << "group-0 windows never close each other";
    EXPECT_TRUE(WinA::Instance()->gameObject()->activeSelf()) << "closing with its animation";
    // The template sets no animTime, so the closing animation takes the default 0.3 seconds and
    // half a second is enough to see it finish and the window go inactive.
    StepSeconds(0.5f);
    EXPECT_FALSE(WinA::Instance()->gameObject()->activeSelf());
}

// Closing a window removes it from the open list; the group close must still reach every
// window of the group, in opening order.
TEST_F(WindowMgrTest, CloseGroupWindowClosesEveryOpenWindowOfTheGroupInOpeningOrder) {
    WriteWindow("WinA", "");
    WriteWindow("WinB", "");
    WriteWindow("WinC", "");
    WriteWindow("HookWindow", R"(, "group": 1)");
    Windows().OpenWindow<WinA>();
    Windows().OpenWindow<HookWindow>();
    Windows().OpenWindow<WinB>();
    Windows().OpenWindow<WinC>();
    TakeHooks();
    // Opening a group-0 window leaves the others of group 0 alone, but an explicit group close
    // does apply to group 0. WinB and WinC sit next to each other in the list on purpose: a loop
    // that erased WinB at index 1 and then moved on to index 2 would skip WinC.
    Windows().CloseGroupWindow(0);
    std::vector<std::string> closes;
    for (const std::string& h : TakeHooks())
        if (h.rfind("ClearMsg:", 0) == 0) closes.push_back(h);
    EXPECT_EQ(closes, (std::vector<std::string>{"ClearMsg:WinA", "ClearMsg:WinB", "ClearMsg:WinC"}));
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"HookWindow"});
}

TEST_F(WindowMgrTest, CloseWindowOfANeverRequestedWindowCreatesItHidden) {
    WriteWindow("WinA", "");
    Windows().CloseWindow("WinA");
    ASSERT_EQ(Windows().allList.count("WinA"), 1u);
    WinA* a = WinA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The window was never open, so closing it must not run the closing hooks, even though the
    // request created it.
    EXPECT_EQ(Count(TakeHooks(), "ClearMsg:WinA"), 0u);
}

TEST_F(WindowMgrTest, MissingTemplatesAndTemplatesWithoutAWindowAreReported) {
    Windows().OpenWindow<NoTemplateWindow>();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Failed UIPrb_Local from ui/Win_NoTemplateWindow",
                                        "无法获得窗口NoTemplateWindow资源！",
                                        "open window fail window is null NoTemplateWindow"}));
    log.Clear();
    // The failed creation is remembered: the first request logged three errors, while this open
    // and the close after it log just the last of them, once each.
    Windows().OpenWindow<NoTemplateWindow>();
    Windows().CloseWindow("NoTemplateWindow");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"open window fail window is null NoTemplateWindow",
                                        "open window fail window is null NoTemplateWindow"}))
        << "a failed creation is not retried";
    EXPECT_EQ(NoTemplateWindow::Instance(), nullptr);

    log.Clear();
    // Written by hand because WriteWindow would add the WinB component, and this case needs a
    // template that loads but lacks it.
    assets.Write("ui/Win_WinB.json", R"({"name": "WinB", "components": [{"type": "WindowInfo"}]})");
    Windows().OpenWindow<WinB>();
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"预制上没有挂对应的脚本:WinB",
                                                                    "open window fail window is null WinB"}));
    int inactiveClones = 0;
    rt().objects.ForEachObject([&](GameObject* g) { inactiveClones += g->name == "Win_WinB" && !g->activeSelf(); });
    EXPECT_EQ(inactiveClones, 1) << "the clone stays in the scene, inactive";
    EXPECT_TRUE(Windows().openList.empty());
}

TEST_F(WindowMgrTest, ASecondUIRootDestroysItselfAndTheFirstStays) {
    GameObject* second = GameObject::Create("UIRoot2");
    // The Ref turns false once its object is destroyed, so the check below does not touch the raw
    // pointer, which dangles by then.
    Ref<GameObject> secondRef(second);
    second->AddComponent<game::UIRootTwoD>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(game::UIRootTwoD::Instance(), uiRoot.Get());
    EXPECT_TRUE(log.Has(LogLevel::Info, " UIRoot2D Already Awaked !!! "));
}

// The back key (Escape) shuts pop-ups one at a time, the one on top first (a later canvas
// draws above an earlier one whatever the opening order), and leaves the state's screens.
TEST_F(WindowMgrTest, TheBackKeyClosesTheTopmostPopUpOnlyAndOneAPress) {
    WriteWindow("WinA", R"(, "windowType": "Modal")");
    WriteWindow("WinB", "");
    WriteWindow("WinC", R"(, "group": 2)");
    Windows().OpenWindow<WinC>();
    Windows().OpenWindow<WinA>();
    Windows().OpenWindow<WinB>();
    engine::GameObject::Create("Keys")->AddComponent<game::BackKeyProxy>();
    StepFrames(1);

    // The open list starts as WinC, WinA, WinB. The first press takes WinA, which is on the modal
    // canvas, although WinB was opened later; the second takes WinB; the third finds no pop-up and
    // changes nothing.
    const std::vector<std::vector<std::string>> afterEachPress = {
        {"WinC", "WinB"}, // the modal pop-up, opened earlier, is on top
        {"WinC"},
        {"WinC"},         // the screen of group 2 is not the back key's
    };
    for (size_t press = 0; press < afterEachPress.size(); ++press) {
        rt().input.PressKey(engine::KeyCode::Escape);
        StepFrames(1);
        EXPECT_EQ(Windows().openList, afterEachPress[press]) << "press " << press + 1;
    }
    StepFrames(1);
    EXPECT_EQ(Windows().openList, afterEachPress.back()) << "no press, no close";
    // The result tells whether a window was closed. It is false here although WinC is still open,
    // because a window of group 2 does not count as a pop-up.
    EXPECT_FALSE(Windows().CloseTopWindow());
}
