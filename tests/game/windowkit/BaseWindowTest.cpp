/*
 * Drives windows through opening, closing and reopening, and checks the order of their hooks, the
 * values their tweens pass through, and the mask and close-area objects around them. A test writes
 * a window's JSON template first; the first use of the window builds it from that template, and
 * stepping time then moves the tweens. Window hooks and the mask's probe write to one journal.
 * TakeHooks returns the journal and empties it, so a call with its result ignored discards what
 * came before the action under test.
 */
#include "support/WindowFixture.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace testsupport;
using game::BaseWindow;

namespace {

/// A window that closes itself from its first OnOpen (a notice that dismisses itself).
class SelfClosingWindow : public game::BaseWindowWrapper<SelfClosingWindow> {
    GAME_WINDOW(SelfClosingWindow)
public:
    // Counts the OnOpen runs, both for the test to read and as the guard that limits the
    // self-closing to the first run.
    int opened = 0;

protected:
    void OnOpen() override {
        // The count rises before the close is requested, and the second opening finds it at 2, so
        // the reopened window stays open.
        if (++opened == 1) game::WindowMgr::Instance().CloseWindow<SelfClosingWindow>();
    }
};

class BaseWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A backdrop whose activation shows in the hook journal.
        assets.Write("ui/Prefab/WindowMask.json", R"({"name": "WindowMask",
            "components": [{"type": "ActiveProbe", "label": "mask"}, {"type": "Image"}]})");
    }
    // Also called for its effect: before the first opening this builds the window, so its template
    // has to be written by then.
    HookWindow* Hook() { return HookWindow::Instance(); }
    /// A press and release at a screen point (pixels, origin bottom-left) through the input path.
    void Tap(Vector2 at) {
        // A failed ASSERT here leaves only Tap, not the calling test, which then goes on without a
        // press.
        auto* pointer = dynamic_cast<ScriptedInputSource*>(rt().inputSource.get());
        ASSERT_NE(pointer, nullptr);
        // Press and release each get a frame of their own; if both changed before a single step,
        // the input path would see no press at all.
        pointer->Set({at, true});
        StepFrames(1);
        pointer->SetHeld(false);
        StepFrames(1);
    }
    float Alpha(BaseWindow* w) { return w->canvasGroup->alpha; }
};

// Compares with a tolerance because tweened values can end a rounding error away from their
// target. Failures are reported at these lines, so a caller looping over cases needs SCOPED_TRACE
// to tell which case failed.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// One animation kind, used for both opening and closing, so onOpenWaits also tells whether OnClose
// waits for a tween.
struct HookCase {
    const char* anim;
    std::vector<std::string> atOpen; // hooks during OpenWindow
    bool onOpenWaits;                // OnOpen only when the tween ends
};

} // namespace

// The open and close sequences for each kind of animation, with the game paused: window
// tweens run on unscaled time.
TEST_F(BaseWindowTest, HooksRunInTheirFixedOrderForEachAnimationKind) {
    // For a tweened opening, everything except OnOpen happens inside OpenWindow, and the mask is
    // already active while the window is still moving.
    const std::vector<std::string> waitForTween = {"OnPreOpen:HookWindow", "InitMsg:HookWindow",
                                                   "Activated:HookWindow", "Activated:mask"};
    const HookCase cases[] = {
        {"None",
         {"OnPreOpen:HookWindow", "InitMsg:HookWindow", "Activated:HookWindow", "OnOpen:HookWindow",
          "Activated:mask"},
         false},
        {"Position", waitForTween, true},
        {"ScaleAndAlpha", waitForTween, true},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.anim);
        // Every case needs a window built from its own settings, so the restart comes before the
        // template is rewritten and the window is fetched again.
        Restart();
        WriteWindow("HookWindow", std::string(R"(, "mask": true, "animType": ")") + c.anim +
                                      R"(", "closeAnimType": ")" + c.anim +
                                      R"(", "defaultPos": [0, -800, 0], "openPos": [0, 20, 0])");
        ASSERT_NE(Hook(), nullptr);
        Time::SetTimeScale(0);
        TakeHooks();

        Windows().OpenWindow<HookWindow>();
        EXPECT_EQ(TakeHooks(), c.atOpen);
        EXPECT_TRUE(Hook()->hasOpen);
        if (c.onOpenWaits) {
            // The template gives no animTime, so the default duration applies: the tween must
            // still be running after 0.2 s and be over by 0.35 s.
            StepSeconds(0.2f);
            EXPECT_TRUE(TakeHooks().empty()) << "OnOpen before the tween ended";
            StepSeconds(0.15f);
            EXPECT_EQ(TakeHooks(), std::vector<std::string>{"OnOpen:HookWindow"});
        }
        // The resting state is the same for all three kinds: None has to reach openPos without a
        // tween, and kinds that leave scale or alpha alone must still end with full values.
        ExpectNear(Hook()->transform()->localPosition(), Vector3(0, 20, 0));
        ExpectNear(Hook()->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(Alpha(Hook()), 1.0f);

        Windows().CloseWindow<HookWindow>();
        // These two hooks run at once for every kind. The remaining three wait for the tween if
        // there is one, and OnClose comes while the window and its mask are still active.
        std::vector<std::string> atClose = {"ClearMsg:HookWindow", "OnPreClose:HookWindow"};
        const std::vector<std::string> closed = {"OnClose:HookWindow", "Deactivated:mask",
                                                 "Deactivated:HookWindow"};
        if (!c.onOpenWaits) atClose.insert(atClose.end(), closed.begin(), closed.end());
        EXPECT_EQ(TakeHooks(), atClose);
        EXPECT_FALSE(Hook()->hasOpen);
        if (c.onOpenWaits) {
            StepSeconds(0.2f);
            EXPECT_TRUE(TakeHooks().empty()) << "OnClose before the tween ended";
            StepSeconds(0.15f);
            EXPECT_EQ(TakeHooks(), closed);
        }
        EXPECT_FALSE(Hook()->gameObject()->activeSelf());
    }
}

TEST_F(BaseWindowTest, AnimationsStartFromTheirOwnStartValues) {
    WriteWindow("HookWindow",
                R"(, "animType": "Position", "defaultPos": [0, -800, 0], "openPos": [0, 20, 0])");
    Windows().OpenWindow<HookWindow>();
    // Checked before any frame is stepped, so this is the start value set by OpenWindow itself.
    EXPECT_EQ(Hook()->transform()->localPosition(), Vector3(0, -800, 0));
    StepSeconds(0.1f);
    const float y = Hook()->transform()->localPosition().y;
    // Only strict bounds are checked, so the test holds for any easing that stays between the two
    // positions.
    EXPECT_GT(y, -800.0f);
    EXPECT_LT(y, 20.0f);

    Restart();
    WriteWindow("HookWindow", R"(, "animType": "ScaleAndAlpha", "animTime": 0.5)");
    Windows().OpenWindow<HookWindow>();
    EXPECT_EQ(Hook()->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Alpha(Hook()), 0.0f);
    StepSeconds(0.25f);
    // 0.25 s is half of the 0.5 s animTime, so a linear tween stands at 0.5. The tolerance of 0.05
    // allows such a tween 0.025 s of drift from stepping in whole frames.
    EXPECT_NEAR(Hook()->transform()->localScale().x, 0.5f, 0.05f);
    EXPECT_NEAR(Alpha(Hook()), 0.5f, 0.05f);
}

TEST_F(BaseWindowTest, CustomAnimationCompletesAtOnceWithAnError) {
    WriteWindow("HookWindow", R"(, "animType": "Custom", "closeAnimType": "Custom")");
    Hook();
    TakeHooks();
    Windows().OpenWindow<HookWindow>();
    // No frame is stepped between the call and this check, so OnOpen must have run inside
    // OpenWindow; the close below is checked in the same way.
    EXPECT_EQ(TakeHooks().back(), "OnOpen:HookWindow");
    Windows().CloseWindow<HookWindow>();
    EXPECT_EQ(TakeHooks().back(), "Deactivated:HookWindow");
    // The text means "not implemented" and is logged once for the opening and once for the
    // closing.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"未实现", "未实现"}));
}

TEST_F(BaseWindowTest, ClosingDuringTheOpenAnimationNeverRunsOnOpen) {
    WriteWindow("HookWindow", R"(, "animType": "Scale", "closeAnimType": "Scale")");
    Windows().OpenWindow<HookWindow>();
    StepSeconds(0.1f);
    const float scaleAtClose = Hook()->transform()->localScale().x;
    Windows().CloseWindow<HookWindow>();
    TakeHooks();
    StepFrames(1);
    // If the close first reset the scale to 1, the value one frame later would lie above the one
    // recorded part-way through the opening.
    EXPECT_LT(Hook()->transform()->localScale().x, scaleAtClose) << "the close starts from the current scale";
    // A full second outlasts both tweens, so an open tween left running would have had time to
    // call OnOpen.
    StepSeconds(1);
    const std::vector<std::string> hooks = TakeHooks();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnOpen:HookWindow"), 0);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnClose:HookWindow"), 1);
    EXPECT_FALSE(Hook()->gameObject()->activeSelf());
}

// Reopening during the close animation must leave an open, fully visible window, whatever
// the two animation kinds (a fade left running from the close would hide it).
TEST_F(BaseWindowTest, ReopeningDuringTheCloseAnimationKeepsTheWindowShown) {
    // Each pair is open kind / close kind. In the last two the opening does not animate what the
    // close was fading: None has no tween at all and Position only moves the window, so scale and
    // alpha have to be restored by other means.
    const char* cases[][2] = {
        {"ScaleAndAlpha", "ScaleAndAlpha"}, {"None", "ScaleAndAlpha"}, {"Position", "Alpha"}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " / " + c[1]);
        Restart();
        WriteWindow("HookWindow", std::string(R"(, "mask": true, "animType": ")") + c[0] +
                                      R"(", "closeAnimType": ")" + c[1] + R"(", "defaultPos": [0, -800, 0])");
        Windows().OpenWindow<HookWindow>();
        StepSeconds(1);
        Windows().CloseWindow<HookWindow>();
        StepSeconds(0.1f);
        Windows().OpenWindow<HookWindow>();
        // Drops the hooks of the close and the reopening, so that the next second shows only what
        // a surviving close tween would still trigger.
        TakeHooks();
        StepSeconds(1);
        const std::vector<std::string> hooks = TakeHooks();
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnClose:HookWindow"), 0);
        EXPECT_TRUE(Hook()->gameObject()->activeSelf());
        EXPECT_TRUE(Hook()->hasOpen);
        ExpectNear(Hook()->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(Alpha(Hook()), 1.0f);
        ExpectNear(Hook()->transform()->localPosition(), Vector3(0, 0, 0));
        ASSERT_TRUE(Hook()->mask);
        EXPECT_TRUE(Hook()->mask->activeSelf());
        // Exactly one entry: the reopening must not add the name twice, and the interrupted close
        // must not remove it later.
        EXPECT_EQ(Windows().openList, std::vector<std::string>{"HookWindow"});
    }
}

// The open tween is forgotten before OnOpen runs, so the close tween OnOpen starts is the one
// the window keeps: opening again kills it, and the window ends open and visible.
TEST_F(BaseWindowTest, AWindowThatClosesItselfFromOnOpenCanBeOpenedAgain) {
    // The type is defined in this file, so it has to be registered before the template naming it
    // is built.
    engine::ComponentRegistry::Register<SelfClosingWindow>();
    WriteWindow("SelfClosingWindow", R"(, "animType": "Alpha", "closeAnimType": "Alpha")");
    Windows().OpenWindow<SelfClosingWindow>();
    SelfClosingWindow* window = SelfClosingWindow::Instance();
    ASSERT_NE(window, nullptr);
    // Stepping single frames stops right after the one in which OnOpen ran, with the close tween
    // just begun. The limit of 120 frames keeps a window that never opens from hanging the test.
    for (int i = 0; i < 120 && window->opened == 0; ++i)
        StepFrames(1);
    ASSERT_EQ(window->opened, 1);
    EXPECT_FALSE(window->hasOpen) << "it closed itself";
    StepFrames(3);
    ASSERT_TRUE(window->gameObject()->activeSelf()) << "its close is under way";
    Windows().OpenWindow<SelfClosingWindow>();
    // Long enough for a close tween that was not killed to finish and hide the window again.
    StepSeconds(1);
    EXPECT_EQ(window->opened, 2);
    EXPECT_TRUE(window->hasOpen);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(window), 1.0f);
}

TEST_F(BaseWindowTest, OpeningAnOpenWindowOrClosingAClosedOneDoesNothing) {
    WriteWindow("HookWindow", R"(, "animType": "Alpha", "closeAnimType": "Alpha")");
    Windows().OpenWindow<HookWindow>();
    StepSeconds(0.1f);
    const float alpha = Alpha(Hook());
    TakeHooks();
    Windows().OpenWindow<HookWindow>();
    EXPECT_TRUE(TakeHooks().empty());
    // No frame has passed since alpha was read, so any difference would come from the second
    // OpenWindow restarting the fade.
    EXPECT_FLOAT_EQ(Alpha(Hook()), alpha) << "nothing is reset";
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"HookWindow"});

    Windows().CloseWindow<HookWindow>();
    // Removes the hooks the first close ran at once. The second close comes in the middle of the
    // fade and must neither repeat them nor start another tween, so the list below holds a single
    // OnClose.
    TakeHooks();
    Windows().CloseWindow<HookWindow>();
    StepSeconds(1);
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"OnClose:HookWindow", "Deactivated:HookWindow"}));
}

// The mask is made once, lies directly below its window on the window's canvas, and is
// hidden only at the end of the close animation.
TEST_F(BaseWindowTest, MaskLiesDirectlyBelowTheWindowAndIsMadeOnce) {
    WriteWindow("HookWindow", R"(, "mask": true, "closeAnimType": "Alpha")");
    WriteWindow("WinA", "");
    // Opened first so that another window shares the canvas; the expected order is then WinA,
    // mask, HookWindow, at indices 0, 1 and 2.
    Windows().OpenWindow<WinA>();
    Windows().OpenWindow<HookWindow>();
    Transform* canvas = CanvasOf(0);
    ASSERT_TRUE(Hook()->mask);
    GameObject* mask = Hook()->mask.Get();
    EXPECT_EQ(mask->name, "Mask");
    EXPECT_EQ(mask->transform()->parent(), canvas);
    EXPECT_EQ(mask->transform()->GetSiblingIndex() + 1, Hook()->transform()->GetSiblingIndex());
    EXPECT_EQ(Hook()->transform()->GetSiblingIndex(), canvas->childCount() - 1);

    Windows().CloseWindow<HookWindow>();
    StepSeconds(0.1f);
    EXPECT_TRUE(mask->activeSelf()) << "the mask stays during the close animation";
    StepSeconds(0.3f);
    EXPECT_FALSE(mask->activeSelf());

    Windows().CloseWindow<WinA>();
    // Both windows are reopened in turn, so HookWindow has to come to the front together with its
    // mask. Moving only the window would leave the mask below WinA.
    Windows().OpenWindow<WinA>();
    Windows().OpenWindow<HookWindow>();
    EXPECT_EQ(Hook()->mask.Get(), mask) << "made once";
    EXPECT_EQ(mask->transform()->GetSiblingIndex() + 1, Hook()->transform()->GetSiblingIndex());
    EXPECT_LT(WinA::Instance()->transform()->GetSiblingIndex(), mask->transform()->GetSiblingIndex());
    // WinA, the mask and HookWindow; a mask made anew on the second opening would make it four.
    EXPECT_EQ(canvas->childCount(), 3);
}

// Presses go through the engine's input path: a tap on the window's content does not close
// it; a tap on the bare area around the content does (the close area of the app package).
TEST_F(BaseWindowTest, CloseAreaLiesBehindTheContentAndClosesTheWindow) {
    assets.Write("ui/Win_HookWindow.json", R"({"name": "HookWindow", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "HookWindow"}, {"type": "WindowInfo", "closeOnEmpty": true}],
        "children": [{"name": "BG", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]}]})");
    ASSERT_NE(Hook(), nullptr);
    ASSERT_TRUE(Hook()->emptyClose);
    GameObject* area = Hook()->emptyClose.Get();
    EXPECT_EQ(area->name, "EmptyClose");
    EXPECT_EQ(area->transform()->parent(), Hook()->transform());
    // Index 0 puts the area behind BG. As a later sibling it would lie over the content and take
    // the taps meant for it.
    EXPECT_EQ(area->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(area->GetComponent<Button>()->onClick.GetListenerCount(), 1u) << "one listener: CloseWindow";

    Windows().OpenWindow<HookWindow>();
    Tap({270, 480}); // the middle of the 540x960 screen: the content
    EXPECT_TRUE(Hook()->hasOpen) << "a tap on the content does not close the window";
    // Centred at one unit per pixel, the 300 by 300 content spans 120 to 420 across and 330 to 630
    // up, so this point lies outside it and reaches the close area.
    Tap({30, 30});
    EXPECT_FALSE(Hook()->hasOpen);
    EXPECT_TRUE(Windows().openList.empty());
}

TEST_F(BaseWindowTest, MissingMaskAndCloseTemplatesLeaveAWorkingWindow) {
    // The templates have to go before the window is first used, since its close area and mask are
    // built from them.
    std::filesystem::remove(assets.Path() / "ui/Prefab/WindowMask.json");
    std::filesystem::remove(assets.Path() / "ui/Prefab/WindowClose.json");
    WriteWindow("HookWindow", R"(, "mask": true, "closeOnEmpty": true)");
    Windows().OpenWindow<HookWindow>();
    EXPECT_TRUE(Hook()->hasOpen);
    // Both references stay empty, so opening and closing must each cope with a window that asked
    // for these objects but has none.
    EXPECT_FALSE(Hook()->mask);
    EXPECT_FALSE(Hook()->emptyClose);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_UIPrefab from ui/Prefab/WindowClose"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_UIPrefab from ui/Prefab/WindowMask"));
    Windows().CloseWindow<HookWindow>();
    EXPECT_FALSE(Hook()->gameObject()->activeSelf());
}

TEST_F(BaseWindowTest, ATemplateWithoutWindowInfoIsReportedAndUsesTheDefaults) {
    assets.Write("ui/Win_HookWindow.json",
                 R"({"name": "HookWindow", "components": [{"type": "HookWindow"}]})");
    Windows().OpenWindow<HookWindow>();
    ASSERT_NE(Hook(), nullptr);
    EXPECT_TRUE(Hook()->hasOpen);
    // Comparing the whole list means the report comes once and that falling back to the defaults
    // raises no further error.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"ui/Win_HookWindow has no WindowInfo; using the default settings"});
}
