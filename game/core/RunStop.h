// RunStop: what happens when the run cannot go on — its start scene, a level scene, the
// level's environment or a window the flow needs is missing or broken. Waiting would
// only leave the game sitting in Loading or in a level that never ends. A headless run
// ends with exit code 1 after the error lines; a windowed run shows an error window
// (built in code, so that it needs none of the content that failed) with the message
// and a button that quits with the same code.
#pragma once

#include <string>

namespace game {

class RunStop {
public:
    static constexpr int kExitCode = 1;

    /// Logs "The game cannot go on: <why>" and ends the run as above. Later calls in the
    /// same run only log their reason.
    static void CannotGoOn(const std::string& why);
    /// Whether CannotGoOn has been called in this run.
    static bool Stopped();
};

} // namespace game
