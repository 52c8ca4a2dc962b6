/*
 * Records SIGINT or SIGTERM in one flag that other code polls, with the handlers installed once
 * per process.
 */
#include "engine/app/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

// volatile sig_atomic_t is a type a handler may write while normal code is interrupted; a second
// signal overwrites the first.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnStopSignal(int signal) { gReceived = signal; }

} // namespace

void StopSignals::Install() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART; // reads and writes of the save store go on undisturbed
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        return true;
    }();
    (void)installed;
}

int StopSignals::Received() { return gReceived; }

void StopSignals::Reset() { gReceived = 0; }

} // namespace engine
