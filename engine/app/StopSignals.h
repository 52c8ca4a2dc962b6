// StopSignals: SIGINT and SIGTERM turned into a request that the frame loop reads after
// each frame, so that a run asked to stop ends between frames, with its save store
// closed the normal way, instead of being cut off mid-write (or, once the window layer
// had taken the signals over, not stopping at all).
#pragma once

namespace engine {

class StopSignals {
public:
    /// Installs the handlers (once per process; later calls do nothing).
    static void Install();
    /// The signal received since Install (SIGINT or SIGTERM), or 0.
    static int Received();
    /// The exit code of a run ended by `signal`: 128 + its number (130, 143).
    static int ExitCode(int signal) { return 128 + signal; }
    /// Forgets a received signal (tests).
    static void Reset();
};

} // namespace engine
