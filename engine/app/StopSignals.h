// StopSignals: SIGINT, SIGTERM and SIGHUP turned into a request that the frame loop reads after
// each frame, so that a run asked to stop ends between frames, with its save store
// closed the normal way, instead of being cut off mid-write (or, once the window layer
// had taken the signals over, not stopping at all).
#pragma once

namespace engine {

class StopSignals {
public:
    /// Installs the handlers (once per process; later calls do nothing).
    static void Install();
    /// The signal received since Install (SIGINT, SIGTERM or SIGHUP), or 0. SIGPIPE is
    /// ignored from Install on: a write to a closed pipe fails with EPIPE instead.
    static int Received();
    /// The exit code of a run ended by `signal`: 128 + its number (130, 143, 129; 141 for a
    /// closed standard output).
    static int ExitCode(int signal) { return 128 + signal; }
    /// Forgets a received signal (tests).
    static void Reset();
};

} // namespace engine
