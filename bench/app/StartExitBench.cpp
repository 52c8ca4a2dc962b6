// A short headless run of the shipped game as a whole process: spawned, ten frames, exit.
// Timed on the wall clock from the spawn to the exit, beside the same binary's --version
// in the same run (a process that maps the same libraries and ends at once: what any start
// costs before the engine does anything). Counters: the processor time of the run (all its
// threads), the time from the spawn to its first level frame (the line the run prints with
// LIFTSHOT_MARK_FIRST_LEVEL_FRAME set), and the run over the bare start (over_bare).
// The binary is the build's, or the one LIFTSHOT_BINARY names (an older or installed build).
// scripts/startup-times gives the same figures with their spread.
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    double seconds = 0;     // spawn to exit
    double cpuSeconds = 0;  // user + system of the process
    double firstLevel = -1; // spawn to the first level frame; -1 when not printed
    int exitCode = -1;
};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* Binary() {
    const char* chosen = std::getenv("LIFTSHOT_BINARY");
    return chosen && *chosen ? chosen : LIFTSHOT_BINARY;
}

// Runs the binary with `args`, its standard error read for the first level frame's mark.
ProcessRun Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(Binary())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int err[2];
    ProcessRun run;
    if (pipe(err) != 0) return run;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, err[0]);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = Now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, Binary(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(err[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; spawned == 0 && (n = read(err[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(err[0]);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = Now() - start;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    int frame = 0;
    double clock = 0;
    const size_t at = text.find("first level frame: ");
    if (at != std::string::npos &&
        std::sscanf(text.c_str() + at, "first level frame: %d, monotonic clock %lf s", &frame, &clock) == 2)
        run.firstLevel = clock - start;
    return run;
}

void StartAndExit(benchmark::State& state) {
    setenv("LIFTSHOT_MARK_FIRST_LEVEL_FRAME", "1", 1);
    testsupport::TempDir save;
    const std::vector<std::string> args{"--headless", "--frames",          "10", "--log-level", "off",
                                        "--save-dir", save.Path().string()};
    if (Spawn(args).exitCode != 0) { // creates the store, as a player's first start does
        state.SkipWithError("the headless run failed");
        return;
    }
    double bare = 0, cpu = 0, first = 0, total = 0;
    for (auto _ : state) {
        const ProcessRun b = Spawn({"--version"});
        const ProcessRun r = Spawn(args);
        if (r.exitCode != 0 || b.exitCode != 0 || r.firstLevel < 0) {
            state.SkipWithError("a run failed or printed no first level frame");
            return;
        }
        state.SetIterationTime(r.seconds);
        total += r.seconds, bare += b.seconds, cpu += r.cpuSeconds, first += r.firstLevel;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["first_level_frame_ms"] = first / n * 1e3;
    state.counters["bare_start_ms"] = bare / n * 1e3;
    state.counters["over_bare"] = total / bare;
}

} // namespace

BENCHMARK(StartAndExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
