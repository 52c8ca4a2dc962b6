// The window's presence as the game reads it once per frame: away while it has no focus or is
// hidden, and a switch away and back between two frames (a browser tab that was hidden, which
// draws no frame until it is shown) counts as away for one frame.
#include "engine/platform/WindowPresence.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Event { FocusLost, FocusGained, Hidden, Shown };

void Send(WindowPresence& presence, Event event) {
    switch (event) {
    case Event::FocusLost: presence.FocusLost(); break;
    case Event::FocusGained: presence.FocusGained(); break;
    case Event::Hidden: presence.Hidden(); break;
    case Event::Shown: presence.Shown(); break;
    }
}

} // namespace

TEST(WindowPresenceTest, AnAbsenceBetweenTwoFramesIsSeenForOneFrame) {
    const struct {
        const char* what;
        Event away, back;
    } cases[] = {
        {"hidden and shown (a browser tab)", Event::Hidden, Event::Shown},
        {"focus lost and gained", Event::FocusLost, Event::FocusGained},
    };
    for (const auto& c : cases) {
        WindowPresence presence;
        presence.BeginPump();
        ASSERT_TRUE(presence.InFront()) << c.what;
        presence.BeginPump();
        Send(presence, c.away);
        Send(presence, c.back);
        EXPECT_FALSE(presence.InFront()) << c.what << ": the frame after the return sees the absence";
        presence.BeginPump();
        EXPECT_TRUE(presence.InFront()) << c.what << ": and the next one the window back";
    }
}

TEST(WindowPresenceTest, AWindowAwayStaysAwayUntilEveryAbsenceHasEnded) {
    WindowPresence presence;
    presence.BeginPump();
    presence.Hidden();
    presence.FocusLost();
    for (int frame = 0; frame < 3; ++frame) {
        presence.BeginPump();
        EXPECT_FALSE(presence.InFront()) << "frame " << frame;
    }
    presence.BeginPump();
    presence.Shown();
    EXPECT_FALSE(presence.InFront()) << "shown, but still without the focus";
    presence.BeginPump();
    presence.FocusGained();
    EXPECT_TRUE(presence.InFront()) << "back in a frame of its own, it is in front at once";
}
