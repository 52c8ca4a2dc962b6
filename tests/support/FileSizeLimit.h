// A limit on the size of the files this process writes, standing in for a full disk: a
// write past it fails with "File too large" as a write on a full disk fails with "No space
// left on device". Only the soft limit is lowered, so the test lifts it again.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

/// Files of this process may not grow past `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, oldHandler);
    }
    bool ok = false;

private:
    rlimit before{};
    sighandler_t oldHandler;
};

} // namespace testsupport
