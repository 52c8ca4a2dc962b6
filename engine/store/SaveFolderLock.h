// SaveFolderLock: one running game per save folder. Two games writing one store would each
// keep its own copy of the progress in memory and overwrite the other's, so the second one
// to start is refused. The lock is an advisory lock on a file in the folder, held by the
// open file: it ends with the process however that ends, so a killed game never blocks the
// next start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SaveFolderLock {
public:
    /// Name of the lock file inside the save folder.
    static constexpr const char* kFileName = "save.lock";

    /// Takes the lock of `dir` (creating the folder and the lock file when missing). Returns
    /// nullptr with a one-line message in *error when another process holds it, or when the
    /// folder or the file cannot be made; *heldElsewhere (when given) tells the first case.
    /// Never blocks, never throws.
    static std::unique_ptr<SaveFolderLock> Take(const std::filesystem::path& dir, std::string* error,
                                                bool* heldElsewhere = nullptr);
    /// Releases the lock (the file stays).
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    explicit SaveFolderLock(int fd) : fd(fd) {}
    int fd;
};

} // namespace engine
