#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;
using namespace testsupport;

namespace {

class EventSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cast is unchecked: it relies on the fixture having installed a ScriptedInputSource,
        // and on the base SetUp having run first.
        input = static_cast<ScriptedInputSource*>(rt().inputSource.get());
    }
    /// Presses at `p` for one frame and releases there the next.
    void Tap(Vector2 p) { Tap(p, p); }
    // Each state gets a frame of its own; setting both before one step would overwrite the press
    // with the release. Different points for down and up make a slide.
    void Tap(Vector2 down, Vector2 up) {
        input->Set({down, true});
        StepFrames(1);
        input->Set({up, false});
        StepFrames(1);
    }
    /// A full-screen button on `canvas` that counts its clicks in `clicks`.
    Button* MakeButton(GameObject* parent, const char* name, int& clicks, Vector2 anchor = {0.5f, 0.5f},
                       Vector2 size = {200, 100}) {
        // With the default anchor and size the button spans x 170 to 370 and y 430 to 530 on the
        // 540 x 960 screen, so a tap at the centre hits it and one at (10, 10) misses.
        GameObject* go = MakeRect(parent, name, anchor, size);
        AddImage(go, Color::White());
        Button* b = go->AddComponent<Button>();
        // The listener keeps a reference to the caller's counter, which must therefore outlive any
        // click on this button.
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    ScriptedInputSource* input = nullptr;
    const Vector2 centre{270, 480};
};

} // namespace

TEST_F(EventSystemTest, APressReachesTheTopmostTargetAndBubblesToItsButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, "Btn", clicks);
    GameObject* caption = MakeFill(button->gameObject(), "Text");
    AddImage(caption, Color::Black()); // a raycast target inside the button: the press bubbles up

    Tap(centre);
    EXPECT_EQ(clicks, 1);
    Tap({10, 10}); // outside the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CoveringGraphicsBlockOrPassPressesByRaycastTarget) {
    struct Case {
        bool coverIsTarget;
        bool coverBlocksThroughGroup; // a CanvasGroup on the cover with blocksRaycasts
        int expectedClicks;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
    // Only a cover that is a raycast target and whose group blocks raycasts stops the press;
    // switching off either one lets it through to the button.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "target " << c.coverIsTarget << " blocks " << c.coverBlocksThroughGroup);
        GameObject* canvas = MakeCanvas("Canvas");
        int clicks = 0;
        MakeButton(canvas, "Btn", clicks);
        GameObject* cover = MakeFill(canvas, "Cover"); // a later sibling: drawn above the button
        AddImage(cover, Color(0, 0, 0, 0.5f), c.coverIsTarget);
        cover->AddComponent<CanvasGroup>()->blocksRaycasts = c.coverBlocksThroughGroup;
        Tap(centre);
        EXPECT_EQ(clicks, c.expectedClicks);
        // The counter dies with this iteration while the button's listener still refers to it, and
        // a leftover canvas would also compete for the next case's tap.
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(EventSystemTest, CanvasesAreHitTestedInSortOrder) {
    // Created first but sorted above: the high canvas's button takes the press.
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 1);
    int highClicks = 0, lowClicks = 0;
    MakeButton(high, "HighBtn", highClicks);
    MakeButton(low, "LowBtn", lowClicks);
    Tap(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // 0 is now below the low canvas's 1, so the order has to be taken from the current value and
    // not from the one at creation.
    high->GetComponent<Canvas>()->sortingOrder = 0;
    Tap(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    int left = 0, right = 0;
    // The anchors put the button centres at x 135 and 405 (0.25 and 0.75 of 540). With a width of
    // 200, A spans 35 to 235 and B 305 to 505, so the two do not overlap.
    Button* a = MakeButton(canvas, "A", left, {0.25f, 0.5f});
    MakeButton(canvas, "B", right, {0.75f, 0.5f});
    Tap({135, 480}, {405, 480}); // slide from A to B
    // The sum covers both buttons: neither the one pressed nor the one released on may count a
    // click.
    EXPECT_EQ(left + right, 0);

    a->interactable = false;
    Tap({135, 480});
    EXPECT_EQ(left, 0);
    a->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap({135, 480});
    EXPECT_EQ(left, 0) << "a canvas group that is not interactable switches its buttons off";
    canvas->GetComponent<CanvasGroup>()->interactable = true;
    // Same tap with both switches back on: it shows that the zeros above came from the flags and
    // not from a missed button.
    Tap({135, 480});
    EXPECT_EQ(left, 1);
}

// A press and release between two frames (a quick tap, the way the bot and a window
// report it) clicks, also right after a press held elsewhere was let go in the same frame;
// a press that was let go and began again over the other button clicks neither.
TEST_F(EventSystemTest, ATapWithinOneFrameClicksEvenRightAfterAHoldEnds) {
    GameObject* canvas = MakeCanvas("Canvas");
    int left = 0, right = 0;
    MakeButton(canvas, "A", left, {0.25f, 0.5f});
    MakeButton(canvas, "B", right, {0.75f, 0.5f});
    input->Tap({135, 480});
    StepFrames(1);
    EXPECT_EQ(left, 1) << "pressed and released in one frame";
    StepFrames(2);
    EXPECT_EQ(left, 1) << "the tap counts once";

    input->Set({{270, 100}, true}); // held off both buttons (a shot into the level)
    StepFrames(3);
    input->Tap({405, 480});         // let go, then a quick tap on B, all before the next frame
    StepFrames(1);
    EXPECT_EQ(right, 1);

    input->Set({{135, 480}, true}); // held on A ...
    StepFrames(2);
    input->Set({{405, 480}, true, true}); // ... let go and pressed again on B
    StepFrames(1);
    input->Set({{405, 480}, false});
    StepFrames(1);
    EXPECT_EQ(left, 1) << "A was let go over B";
    EXPECT_EQ(right, 2) << "the new press began and ended on B";
}

TEST_F(EventSystemTest, ScaledToNothingOrInactiveTakesNoPress) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Btn", clicks);
    // The button shrinks onto its pivot, which is exactly where the tap lands, so a hit test that
    // accepts an empty rectangle would fail here.
    b->transform()->SetLocalScale({0, 0, 0});
    Tap(centre);
    // The scale is restored first, so that the second tap depends on the inactive state alone.
    b->transform()->SetLocalScale({1, 1, 1});
    b->gameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EventTriggerEntriesGetTheirKindsInOrder) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeFill(canvas, "Area");
    AddImage(area, Color::White());
    auto* trigger = area->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // The entries are registered with "enter" last, yet it is expected first: the sequence must
    // come from the events, not from the list order.
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"},
                              {EventTriggerType::PointerEnter, "enter"}}) {
        EventTrigger::Entry e;
        e.eventID = type;
        // The name is copied into the callback as a string of its own, since the loop variables
        // are gone by the time of the tap.
        e.callback.AddListener(
            [&seen, n = std::string(name)](const PointerEventData&) { seen.push_back(n); });
        trigger->triggers.push_back(std::move(e));
    }
    Tap(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(EventSystemTest, EventTriggerWithoutAClickEntryLetsTheClickBubbleToTheButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Btn", clicks);
    GameObject* icon = MakeFill(b->gameObject(), "Icon");
    AddImage(icon, Color::White());
    auto* trigger = icon->AddComponent<EventTrigger>();
    int downs = 0;
    // The trigger handles the press but has no entry for clicks, so the press stops at the icon's
    // listener while the click goes on to the parent button.
    trigger->triggers.push_back({EventTriggerType::PointerDown, {}});
    trigger->triggers.back().callback.AddListener([&](const PointerEventData&) { ++downs; });
    Tap(centre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiIsTrueOnlyOverARaycastTarget) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, "Btn", clicks);
    // This rectangle covers the point (10, 10), so the second check really has a graphic under the
    // pointer.
    GameObject* deco = MakeRect(canvas, "Deco", {0, 0}, {100, 100});
    AddImage(deco, Color::White(), false);
    input->Set({centre, false});
    StepFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    input->Set({{10, 10}, false});
    StepFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject())
        << "a graphic that is no raycast target does not count";
}

TEST_F(EventSystemTest, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Btn", clicks);
    // Removes the counting listener that MakeButton added; otherwise the tap would count two
    // clicks.
    b->onClick.RemoveAllListeners();
    // Added first, so that the counting listener after it only runs if the exception is contained.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++clicks; });
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in an event listener: boom"));
}
