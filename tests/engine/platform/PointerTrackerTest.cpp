/*
 * Each test feeds mouse or finger events straight into a PointerTracker, and a call to Take stands
 * for one frame reading the pointer. Take also uses up a reported press, so where the calls fall
 * among the events decides what is seen.
 */
#include "engine/platform/PointerTracker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(PointerTrackerTest, MouseAndTouchGivePixelsFromTheBottomLeft) {
    PointerTracker p;
    p.SetSizes(270, 480, 540, 960); // a high-density window: two pixels per window unit
    struct Case {
        bool touch;
        float x, y; // window units (touch: normalised)
        // Scaled to pixels, then y is flipped: mouse (135, 120) gives x = 135 * 2 and y = 960 -
        // 120 * 2, the same (270, 720) as touch (0.5, 0.25).
        Vector2 expected;
    } cases[] = {{false, 0, 0, {0, 960}},
                 {false, 270, 480, {540, 0}},
                 {false, 135, 120, {270, 720}},
                 {true, 0.5f, 0.25f, {270, 720}},
                 {true, 1, 1, {540, 0}}};
    for (const Case& c : cases) {
        if (c.touch) {
            p.FingerDown(7, c.x, c.y);
            EXPECT_EQ(p.Take().position, c.expected);
            p.FingerUp(7, c.x, c.y);
        } else {
            p.MouseMove(c.x, c.y);
            EXPECT_EQ(p.Take().position, c.expected);
        }
        p.Take();
    }
}

TEST(PointerTrackerTest, EveryPressBetweenTwoFramesIsReportedOnce) {
    PointerTracker p;
    p.SetSizes(100, 100, 100, 100);
    struct Frame {
        const char* what;
        // The rows share one tracker, so each starts from the button state the last one left.
        // {false, true} begins and ends held, so comparing held between frames would miss its
        // press.
        std::vector<bool> events; // button edges before the frame reads the pointer
        bool held, pressed;
    } frames[] = {
        {"a tap: pressed and released", {true, false}, false, true},
        {"nothing since", {}, false, false},
        {"a press", {true}, true, true},
        {"held while the button stays down", {}, true, false},
        {"let go and pressed again", {false, true}, true, true},
        {"let go, then a tap", {false, true, false}, false, true},
        {"a press that ends in the next frame", {true}, true, true},
        {"its release", {false}, false, false},
    };
    for (const Frame& f : frames) {
        for (bool down : f.events)
            p.MouseButton(down, 10, 10);
        const PointerState s = p.Take();
        EXPECT_EQ(s.held, f.held) << f.what;
        EXPECT_EQ(s.pressed, f.pressed) << f.what;
    }
}

TEST(PointerTrackerTest, OnlyTheFirstFingerDrivesThePointer) {
    PointerTracker p;
    p.SetSizes(100, 100, 100, 100);
    p.FingerDown(1, 0.1f, 0.1f);
    p.FingerDown(2, 0.9f, 0.9f);
    p.FingerMove(2, 0.8f, 0.8f);
    PointerState s = p.Take();
    EXPECT_TRUE(s.held);
    // Finger 1 gives (10, 100 - 10); following finger 2 would give (80, 20).
    EXPECT_EQ(s.position, Vector2(10, 90));
    p.FingerUp(2, 0.8f, 0.8f);
    EXPECT_TRUE(p.Take().held) << "lifting the second finger does not release";
    // The release comes at a new place without a move before it, so its own coordinates must
    // update the position.
    p.FingerUp(1, 0.2f, 0.2f);
    s = p.Take();
    EXPECT_FALSE(s.held);
    EXPECT_EQ(s.position, Vector2(20, 80));
}
