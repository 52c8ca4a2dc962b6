/*
 * Grants one process at a time the use of a save folder by holding an exclusive flock on a file
 * inside it. Take makes the folder, opens the lock file, tries the lock once and, on success,
 * hands the descriptor to the returned object, whose destructor closes it. The winner writes its
 * process id into the file, and a loser reads that id for its message; the id plays no part in the
 * locking itself.
 */
#include "engine/store/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string Quoted(const fs::path& p) {
    std::string quoted = "'";
    quoted += p.string();
    quoted += "'";
    return quoted;
}

bool Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The holder's process id, as it wrote it; empty when unreadable.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string_view id(text, static_cast<size_t>(n));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
    // Anything but digits gives up on the id: "4121\n" yields "4121", while "12a" yields empty and
    // the message then names no process.
    for (char c : id)
        if (c < '0' || c > '9') return {};
    return std::string(id);
}

// For the message a second game prints; a full disk may refuse it, which changes nothing.
void WriteHolder(int fd) {
    const std::string id = std::to_string(getpid()) + "\n";
    // Emptied first because a shorter id would leave old digits behind: "99\n" over "12345\n"
    // would read "99\n45\n", which HolderOf rejects.
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, id.data(), id.size(), 0);
}

} // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const fs::path& dir, std::string* error, bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        Refuse(error, "Cannot create save folder " + Quoted(dir) + ": " + ec.message());
        return nullptr;
    }
    const fs::path file = dir / kFileName;
    // Non-blocking: a FIFO or a device put at this name must not hang the start.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        Refuse(error, "Cannot open the lock file " + Quoted(file) + ": " + std::strerror(errno));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the pread and close below may overwrite errno.
        const int why = errno;
        const std::string holder = why == EWOULDBLOCK ? HolderOf(fd) : std::string();
        close(fd);
        if (why != EWOULDBLOCK) {
            Refuse(error, "Cannot lock the save folder " + Quoted(dir) + ": " + std::strerror(why));
            return nullptr;
        }
        if (heldElsewhere) *heldElsewhere = true;
        Refuse(error, "Another liftshot is running on the save folder " + Quoted(dir) +
                          (holder.empty() ? std::string() : " (process " + holder + ")") +
                          "; only one game at a time can use a save folder");
        return nullptr;
    }
    // Written only with the lock held, so a refused process never replaces the holder's id.
    WriteHolder(fd);
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

SaveFolderLock::~SaveFolderLock() { close(fd); }

} // namespace engine
