// The engine's persistent key-value store: int, float and text values by text key,
// kept in one SQLite file so that progress and settings survive between runs and crashes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A durable map from text keys to one value each, of one of three kinds: 32-bit signed
/// integer, 32-bit float or text. A read names the kind and a default and returns the default
/// when the key is missing or holds another kind; a write replaces both value and kind.
/// Every write is committed before it returns, so a process killed right after a write keeps it.
/// In a browser the committed file lives in the page's memory and a copy of it to the browser's
/// IndexedDB begins after each commit: there a write is durable once that copy has finished.
/// Failures never throw: a write or read that the file refuses logs an error line and the
/// store goes on (a failed write leaves the previous value in place).
/// Main thread only. Not copyable; owned through the unique_ptr its factories return.
class KeyValueStore {
public:
    /// Opens (creating if needed) the store file `dir / "save.db"`. Creates `dir` if missing.
    /// A file that is not a database, fails its integrity check or holds no store table (or
    /// one without its key as primary key, which would keep a row per write) is
    /// renamed aside to `save.db.corrupt-<YYYYMMDD-HHMMSS>` (a unique name, never an existing one;
    /// its -wal/-shm companions follow it), an error line naming both paths is logged and a fresh
    /// store begins.
    /// A disk with no room for the store's companion files is not a failure: the store then
    /// starts from a copy of the file in memory with Saving() false, refuses every write, and
    /// opens the file itself at the first write once there is room (nothing was written in
    /// between, so the copy and the file agree).
    /// On failure (unwritable or unusable location, file in use) returns nullptr and, when
    /// `error` is not null, sets *error to a one-line message naming the path. Never throws.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dir, std::string* error);
    /// A store that lives in memory only (tests, or a fallback); nothing reaches the disk.
    /// Never returns nullptr.
    static std::unique_ptr<KeyValueStore> OpenInMemory();
    /// The save folder: $XDG_DATA_HOME/liftshot when that variable holds an absolute path,
    /// else $HOME/.local/share/liftshot (the home folder taken from the user database when
    /// $HOME is unset); in a browser, the folder the page mounts from IndexedDB. Only computes
    /// the path; creates nothing.
    static std::filesystem::path DefaultDirectory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The integer stored under `key`, or `def` when the key is missing or holds another kind.
    /// A stored integer past the int range reads as the nearest end of the range.
    int GetInt(std::string_view key, int def = 0) const;
    /// Stores `v` under `key` as an integer, replacing any value of any kind. Committed on return.
    void SetInt(std::string_view key, int v);
    /// The float stored under `key`, or `def` when the key is missing or holds another kind.
    /// NaN, infinities and every finite float round-trip unchanged.
    float GetFloat(std::string_view key, float def = 0) const;
    /// Stores `v` under `key` as a float, replacing any value of any kind. Committed on return.
    void SetFloat(std::string_view key, float v);
    /// The text stored under `key` (bytes as written, embedded NULs kept), or `def` when the key
    /// is missing or holds another kind. An empty stored text is returned as empty, not as `def`.
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    /// Stores `v` under `key` as text, replacing any value of any kind. Committed on return.
    void SetString(std::string_view key, std::string_view v);
    /// Whether `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; a missing key is not an error. Committed on return.
    void DeleteKey(std::string_view key);
    /// Removes every key of the store. Committed on return.
    void DeleteAll();
    /// Runs `writes` as one group: every write made through this store while it runs (by it or
    /// by anything it calls) reaches the file together with the others when it returns, or none
    /// of them does. A kill at any moment leaves the group whole or absent; on a true return the
    /// group is durable. Reads inside the group see its writes.
    /// Nested use is safe: a group started inside another joins the outermost one, which
    /// commits or rolls back everything; the inner call returns whether its writes succeeded
    /// so far.
    /// When a write of the group fails, or the commit does, the whole group is rolled back
    /// (the earlier values stay), an error line naming the group is logged and false is
    /// returned; the group's writes after a failed one are skipped. An exception leaving
    /// `writes` fails the group the same way (without the false: the exception passes on).
    /// `what` names the group in the log ("pay the level reward").
    /// Example:
    ///     store.Transaction("sign in", [&] { store.SetInt("SignInDay", d); store.SetInt("Gold", g); });
    bool Transaction(std::string_view what, const std::function<void()>& writes);
    /// Whether a group of writes is open (inside Transaction).
    bool InTransaction() const;

    /// Whether what is written reaches the file: true from the start, false once a write or a
    /// group is refused (a full disk, a file locked by another process), true again when the
    /// next one is kept.
    bool Saving() const;
    /// The file's reason while Saving() is false (empty while saving).
    const std::string& NotSavingReason() const;
    /// Called each time Saving() changes, with the file's reason when it turns false. One
    /// listener (a later call replaces it; an empty function removes it).
    void SetSavingListener(std::function<void(bool saving, const std::string& why)> listener);
    /// How long a write waits for a file that another process holds locked: up to `tries`
    /// tries of `waitMs` milliseconds each (default 3 of 2000) before the write or group is
    /// refused. Only the start of a group, its commit and a write outside a group are tried
    /// again, so a group's writes never run twice. `beforeRetry`, when set, runs before each
    /// new try (tests release a lock there).
    void SetBusyWait(int waitMs, int tries, std::function<void()> beforeRetry = {});
    /// The store file (`dir / "save.db"`); empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    static std::unique_ptr<KeyValueStore> OpenDetached(const std::filesystem::path& file, const std::string& why,
                                                       std::string* error);
    std::unique_ptr<Impl> impl;
};

} // namespace engine
