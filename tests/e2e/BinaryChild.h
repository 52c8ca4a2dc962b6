// The real liftshot binary started in the background with its standard error on a pipe,
// for tests that act on a run while it goes on (signals, a second run beside it).
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

/// The binary started with its standard error on a pipe. A watchdog alarm ends a child
/// that ignores the signal (the test then fails on how it ended instead of hanging).
class BinaryChild {
public:
    explicit BinaryChild(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
            alarm(60);
            std::vector<char*> argv{const_cast<char*>(LIFTSHOT_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(LIFTSHOT_BINARY, argv.data());
            _exit(127);
        }
        close(fds[1]);
        err = fds[0];
    }
    ~BinaryChild() {
        if (err >= 0) close(err);
    }

    /// Reads standard error until a line holds `part`; false at its end.
    bool WaitFor(const std::string& part) {
        char buf[4096];
        while (text.find(part) == std::string::npos) {
            const ssize_t n = read(err, buf, sizeof buf);
            if (n <= 0) return false;
            text.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    /// Reads standard error to its end, then the exit status.
    int Wait() {
        while (WaitFor("\x01never\x01")) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    pid_t pid = -1;
    int err = -1;
    std::string text;
};

} // namespace e2e
