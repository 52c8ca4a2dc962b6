// SQLite behind the key-value store: one WITHOUT ROWID table of (key, kind, value) in WAL mode
// with synchronous=FULL, so each autocommitted write is durable when the call returns, and a
// group of writes (Transaction) is one SQLite transaction, durable when its commit returns.
// In a browser the file lives in memory and is durable once copied to IndexedDB after the
// commit (detail/SaveMedium). Damaged files are checked on open and renamed aside, never
// overwritten or deleted.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "engine/store/detail/SaveMedium.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <pwd.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Stored in the `kind` column; values are part of the file format.
enum class Kind : int { Int = 1, Float = 2, Text = 3 };

constexpr int kBusyTimeoutMs = 2000;
// Tries of a write refused because another process holds the file, each waiting kBusyTimeoutMs.
constexpr int kBusyTries = 3;
constexpr const char* kFileName = "save.db";

const char* const kSchema = "CREATE TABLE IF NOT EXISTS kv ("
                            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value"
                            ") WITHOUT ROWID";
const char* const kSqlGet = "SELECT kind, value FROM kv WHERE key = ?1";
const char* const kSqlSet = "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)";
const char* const kSqlHas = "SELECT 1 FROM kv WHERE key = ?1";
const char* const kSqlDelete = "DELETE FROM kv WHERE key = ?1";
const char* const kSqlDeleteAll = "DELETE FROM kv";
const char* const kSqlProbe = "SELECT key, kind, value FROM kv LIMIT 0";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Leaves a statement reset and unbound however its use ends, so text bound without a copy
// never outlives the call that bound it.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : stmt(s) {}
    ~StmtUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

// A null data pointer would bind SQL NULL; an empty view must bind the empty text.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return StmtPtr(s);
}

int ExecCode(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool Exec(sqlite3* db, const char* sql) { return ExecCode(db, sql) == SQLITE_OK; }

// Another connection holds the file: the same statement may succeed a moment later.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string PathText(const fs::path& p) { return p.string(); }

// ---- checking an existing file -------------------------------------------------------------

enum class Health { Good, Damaged, Unusable };

struct Inspection {
    Health health = Health::Good;
    std::string detail; // why it is damaged or unusable
    bool full = false;  // unusable only because the disk has no room (for its -shm file)
};

// The disk (or the user's quota) has no room: the store can still be read, and written once
// there is room again.
bool IsFull(sqlite3* db) {
    const int system = sqlite3_system_errno(db);
    return (sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT || system == EFBIG;
}

bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Inspection FromError(sqlite3* db) {
    int code = sqlite3_extended_errcode(db);
    Health h = IsDamageCode(code) ? Health::Damaged : Health::Unusable;
    return {h, sqlite3_errmsg(db), h == Health::Unusable && IsFull(db)};
}

// The check reports one problem per line; the log takes one line, so the first few suffice.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 160;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

// quick_check covers page structure and record format; the table is its own primary-key index,
// so the extra index checks of integrity_check add nothing here.
Inspection RunQuickCheck(sqlite3* db) {
    StmtPtr check = Prepare(db, "PRAGMA quick_check");
    if (!check) return FromError(db);
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return FromError(db);
    auto first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string result = first ? first : "";
    if (result != "ok") return {Health::Damaged, "integrity check failed: " + OneLine(result)};
    return {};
}

// A sound database that is not ours (other tables, or a kv table of another shape) cannot be
// used as a store; it is kept aside like a damaged one rather than written into.
Inspection CheckSchema(sqlite3* db) {
    StmtPtr count = Prepare(db, "SELECT count(*) FROM sqlite_schema");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return FromError(db);
    if (sqlite3_column_int(count.get(), 0) == 0) return {};
    if (!Prepare(db, kSqlProbe)) return {Health::Damaged, "it holds no key-value table"};
    // Without the key as its one primary key, every write would add a row beside the old one.
    StmtPtr key = Prepare(db, "SELECT sum(pk > 0), max(name = 'key' AND pk = 1) FROM pragma_table_info('kv')");
    if (!key || sqlite3_step(key.get()) != SQLITE_ROW) return FromError(db);
    if (sqlite3_column_int(key.get(), 0) != 1 || sqlite3_column_int(key.get(), 1) != 1)
        return {Health::Damaged, "its key-value table does not keep one value per key (no primary key on the key)"};
    return {};
}

// The smallest page a database has; an empty file is a new database (its pages may still be in
// the write-ahead log), but a few bytes are nothing the database wrote.
constexpr std::uintmax_t kMinDatabaseBytes = 512;

Inspection Inspect(const fs::path& file) {
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    if (!sizeError && size > 0 && size < kMinDatabaseBytes)
        return {Health::Damaged, "too small to be a database: " + std::to_string(size) + " bytes"};
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return {Health::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), raw && IsFull(raw)};
    // A checkpoint on close would write into a file we may be about to keep aside as evidence.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    Inspection result = RunQuickCheck(db.get());
    if (result.health != Health::Good) return result;
    return CheckSchema(db.get());
}

// ---- moving a damaged file aside ------------------------------------------------------------

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

bool Taken(const fs::path& p) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    return fs::exists(fs::symlink_status(p, ec)) ||
           fs::exists(fs::symlink_status(WithSuffix(p, "-wal"), ec)) ||
           fs::exists(fs::symlink_status(WithSuffix(p, "-shm"), ec));
}

fs::path UniqueAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path candidate = base;
    for (int n = 1; Taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// The -wal and -shm files belong to the damaged file: left behind, the fresh store would
// replay the old log into itself.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = UniqueAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = "Cannot move damaged save file '" + PathText(file) + "' aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = "Cannot move '" + PathText(companion) + "' aside: " + ec.message();
            return false;
        }
    }
    return true;
}

// ---- opening ------------------------------------------------------------------------------

std::string OpenError(const fs::path& file, std::string_view detail) {
    return "Cannot open save file '" + PathText(file) + "': " + std::string(detail);
}

// The journal mode the file's medium asks for (detail/SaveMedium). Without WAL on a disk the
// store still works (rollback journal), only slower; worth a warning, not a failure.
bool UseJournalMode(sqlite3* db, const fs::path& file) {
    const std::string wanted = detail::SaveMedium::JournalMode();
    StmtPtr mode = Prepare(db, ("PRAGMA journal_mode=" + wanted).c_str());
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return false;
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    std::string got = text ? text : "";
    if (got == wanted) return true;
    if (wanted == "wal")
        Log::Warning("Save file '" + PathText(file) + "' runs without write-ahead logging (journal mode " +
                     got + ")");
    else
        Log::Warning("Save file '" + PathText(file) + "' runs in journal mode " + got + " instead of " + wanted);
    return true;
}

bool ReportFailure(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool EnsureDirectory(const fs::path& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) return true;
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return ReportFailure(error, "Cannot create save folder '" + PathText(dir) + "': " + ec.message());
}

// Returns false (with *error set) only when the location cannot hold a store at all; *full
// then tells whether only the disk's lack of room is in the way.
bool SetAsideIfDamaged(const fs::path& file, std::string* error, bool* full) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return true;
    Inspection found = Inspect(file);
    if (found.health == Health::Good) return true;
    *full = found.full;
    if (found.health == Health::Unusable) return ReportFailure(error, OpenError(file, found.detail));
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) return ReportFailure(error, moveError);
    Log::Error("Save file '" + PathText(file) + "' is damaged (" + found.detail + "); moved it to '" +
               PathText(aside) + "' and started a fresh store");
    return true;
}

// What the file holds, copied into memory without writing anything beside it (a full disk
// has no room for the -shm file a reader normally makes): read-only when that works, else as
// a file nobody changes, which is only true when no log of writes lies beside it.
bool CopyIntoMemory(const fs::path& file, sqlite3* memory, std::string& why) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)) || fs::file_size(file, ec) == 0) return true;
    const std::string uri = "file:" + file.string();
    std::vector<std::string> tries{uri + "?mode=ro"};
    if (fs::file_size(WithSuffix(file, "-wal"), ec) == 0 || ec) tries.push_back(uri + "?mode=ro&immutable=1");
    for (const std::string& name : tries) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbPtr source(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", source.get(), "main");
        if (!copy) continue;
        const int step = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (step == SQLITE_DONE) return true;
        why = sqlite3_errmsg(memory);
    }
    if (why.empty()) why = "it cannot be read";
    return false;
}

} // namespace

// ---- the store ----------------------------------------------------------------------------

struct KeyValueStore::Impl {
    DbPtr db;
    fs::path file;
    StmtPtr get, set, has, remove, removeAll;
    int groupDepth = 0;       // nesting of Transaction calls; 0: every write commits alone
    bool groupFailed = false; // a write of the open group failed; it will be rolled back
    std::string groupWhy;     // the file's reason for that failure
    int busyTries = kBusyTries;
    int busyWaitMs = kBusyTimeoutMs;
    std::function<void()> beforeRetry;
    bool saving = true;
    std::string notSavingWhy;
    std::function<void(bool, const std::string&)> savingListener;
    // The disk had no room when the store opened: reads come from a copy of the file in memory
    // and every write is refused until the file itself can be opened (Attach).
    bool detached = false;

    // Before a write: when detached, opens the file in place of the copy (they hold the same,
    // as the copy took no writes). False, with the refusal logged, while it cannot.
    bool ReadyToWrite(const std::string& what);

    // Runs `attempt` (returning a SQLite code) again while the file is busy, up to busyTries.
    int Retried(const std::function<int()>& attempt);
    // A write or commit reached the file / was refused for `why`; tells the listener of a change.
    void NoteSaving(bool now, const std::string& why);

    // Connects, configures and prepares; on failure returns the reason.
    bool Connect(const char* name, bool onDisk, std::string& why);
    bool PrepareAll();
    // Logs a refused read or write; `what` is e.g. "write key 'level'".
    void Fail(const std::string& what) const;
    void RunWrite(const StmtUse& use, const std::string& what);
    // The outermost group: begin, run, commit or roll back.
    bool RunGroup(std::string_view what, const std::function<void()>& writes);
    void RollBack();
    // A commit reached the file (not the in-memory store's): its medium may have more to do
    // before it is durable.
    void Committed() const {
        if (!file.empty()) detail::SaveMedium::Committed();
    }
    // Binds key and kind to a use of `set`; the caller binds the value as ?3.
    void BindSet(const StmtUse& use, std::string_view key, Kind kind) const;
    // Binds `key` to `use` and steps once; true when a row of `kind` is current.
    bool FindKind(const StmtUse& use, std::string_view key, Kind kind) const;
};

bool KeyValueStore::Impl::Connect(const char* name, bool onDisk, std::string& why) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        why = "the file is read-only";
        return false;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    bool ok = (!onDisk || UseJournalMode(db.get(), file)) && Exec(db.get(), "PRAGMA synchronous=FULL") &&
              Exec(db.get(), kSchema) && PrepareAll();
    if (!ok) why = sqlite3_errmsg(db.get());
    return ok;
}

bool KeyValueStore::Impl::PrepareAll() {
    get = Prepare(db.get(), kSqlGet);
    set = Prepare(db.get(), kSqlSet);
    has = Prepare(db.get(), kSqlHas);
    remove = Prepare(db.get(), kSqlDelete);
    removeAll = Prepare(db.get(), kSqlDeleteAll);
    return get && set && has && remove && removeAll;
}

static std::string KeyText(const char* action, std::string_view key) {
    return std::string(action) + " key '" + std::string(key) + "'";
}

void KeyValueStore::Impl::Fail(const std::string& what) const {
    std::string where =
        file.empty() ? std::string("the in-memory store") : "save file '" + PathText(file) + "'";
    Log::Error("Could not " + what + " in " + where + ": " + sqlite3_errmsg(db.get()));
}

int KeyValueStore::Impl::Retried(const std::function<int()>& attempt) {
    int rc = attempt();
    for (int tried = 1; tried < busyTries && IsBusy(rc); ++tried) {
        if (beforeRetry) beforeRetry();
        rc = attempt();
    }
    return rc;
}

bool KeyValueStore::Impl::ReadyToWrite(const std::string& what) {
    if (!detached) return true;
    Impl fresh;
    fresh.file = file;
    std::string why;
    if (!fresh.Connect(file.c_str(), true, why)) {
        Log::Error("Could not " + what + " in save file '" + PathText(file) + "': " + why);
        NoteSaving(false, why);
        return false;
    }
    // Statements before the connection they belong to.
    get = std::move(fresh.get);
    set = std::move(fresh.set);
    has = std::move(fresh.has);
    remove = std::move(fresh.remove);
    removeAll = std::move(fresh.removeAll);
    db = std::move(fresh.db);
    sqlite3_busy_timeout(db.get(), busyWaitMs);
    detached = false;
    return true;
}

void KeyValueStore::Impl::NoteSaving(bool now, const std::string& why) {
    notSavingWhy = now ? std::string() : why;
    if (saving == now) return;
    saving = now;
    if (savingListener) savingListener(now, why);
}

void KeyValueStore::Impl::RunWrite(const StmtUse& use, const std::string& what) {
    if (groupDepth > 0) {
        // After a failure SQLite may have ended the transaction by itself; a write now would
        // commit alone, outside the group that is going to be rolled back.
        if (!groupFailed && sqlite3_get_autocommit(db.get())) {
            groupFailed = true;
            groupWhy = "the group was ended by the file";
        }
        if (groupFailed) return;
        if (sqlite3_step(use.get()) == SQLITE_DONE) return;
        Fail(what);
        groupFailed = true;
        groupWhy = sqlite3_errmsg(db.get());
        return;
    }
    // A write alone is its own transaction: trying it again cannot apply it twice.
    const int rc = Retried([&] {
        sqlite3_reset(use.get());
        return sqlite3_step(use.get());
    });
    if (rc == SQLITE_DONE) {
        Committed();
        return NoteSaving(true, "");
    }
    Fail(what);
    NoteSaving(false, sqlite3_errmsg(db.get()));
}

void KeyValueStore::Impl::BindSet(const StmtUse& use, std::string_view key, Kind kind) const {
    BindText(use.get(), 1, key);
    sqlite3_bind_int(use.get(), 2, static_cast<int>(kind));
}

bool KeyValueStore::Impl::FindKind(const StmtUse& use, std::string_view key, Kind kind) const {
    BindText(use.get(), 1, key);
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int(use.get(), 0) == static_cast<int>(kind);
    if (rc != SQLITE_DONE) Fail(KeyText("read", key));
    return false;
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dir, std::string* error) {
    if (!EnsureDirectory(dir, error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = dir / kFileName;
    bool full = false;
    std::string checkError;
    if (!SetAsideIfDamaged(impl->file, &checkError, &full)) {
        if (full) return OpenDetached(impl->file, "the disk is full", error);
        ReportFailure(error, checkError);
        return nullptr;
    }
    std::string why;
    if (!impl->Connect(impl->file.c_str(), true, why)) {
        if (impl->db && IsFull(impl->db.get())) return OpenDetached(impl->file, why, error);
        ReportFailure(error, OpenError(impl->file, why));
        return nullptr;
    }
    impl->Committed(); // a fresh file's table, or a damaged one moved aside
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenDetached(const fs::path& file, const std::string& why,
                                                           std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->db.reset(raw);
    std::string copyWhy;
    if (!raw || !CopyIntoMemory(file, raw, copyWhy) || !Exec(raw, kSchema) || !impl->PrepareAll()) {
        if (copyWhy.empty() && raw) copyWhy = sqlite3_errmsg(raw);
        ReportFailure(error, OpenError(file, why + ", and " + copyWhy));
        return nullptr;
    }
    impl->detached = true;
    impl->saving = false;
    impl->notSavingWhy = why;
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    std::string why;
    if (!impl->Connect(":memory:", false, why)) {
        // Only an allocation failure gets here; there is no safe way on without a store.
        Log::Error("Cannot create the in-memory store: " + why);
        std::abort();
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

fs::path KeyValueStore::DefaultDirectory() {
    if (auto fixed = detail::SaveMedium::FixedFolder()) return *fixed;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "liftshot";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "liftshot";
}

// Read whole: a number past the int range (another program wrote it) is held at the range's
// end instead of being cut to its low 32 bits, which could turn it into any value at all.
int KeyValueStore::GetInt(std::string_view key, int def) const {
    StmtUse use(impl->get.get());
    if (!impl->FindKind(use, key, Kind::Int)) return def;
    const sqlite3_int64 v = sqlite3_column_int64(use.get(), 1);
    return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void KeyValueStore::SetInt(std::string_view key, int v) {
    if (!impl->ReadyToWrite(KeyText("write", key))) return;
    StmtUse use(impl->set.get());
    impl->BindSet(use, key, Kind::Int);
    sqlite3_bind_int(use.get(), 3, v);
    impl->RunWrite(use, KeyText("write", key));
}

// SQLite stores NaN as NULL, so a NULL under the float kind reads back as NaN.
float KeyValueStore::GetFloat(std::string_view key, float def) const {
    StmtUse use(impl->get.get());
    if (!impl->FindKind(use, key, Kind::Float)) return def;
    if (sqlite3_column_type(use.get(), 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(use.get(), 1));
}

void KeyValueStore::SetFloat(std::string_view key, float v) {
    if (!impl->ReadyToWrite(KeyText("write", key))) return;
    StmtUse use(impl->set.get());
    impl->BindSet(use, key, Kind::Float);
    sqlite3_bind_double(use.get(), 3, v);
    impl->RunWrite(use, KeyText("write", key));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    StmtUse use(impl->get.get());
    if (!impl->FindKind(use, key, Kind::Text)) return std::string(def);
    auto text = static_cast<const char*>(sqlite3_column_blob(use.get(), 1));
    int size = sqlite3_column_bytes(use.get(), 1);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void KeyValueStore::SetString(std::string_view key, std::string_view v) {
    if (!impl->ReadyToWrite(KeyText("write", key))) return;
    StmtUse use(impl->set.get());
    impl->BindSet(use, key, Kind::Text);
    BindText(use.get(), 3, v);
    impl->RunWrite(use, KeyText("write", key));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    StmtUse use(impl->has.get());
    BindText(use.get(), 1, key);
    int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl->Fail(KeyText("look up", key));
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!impl->ReadyToWrite(KeyText("delete", key))) return;
    StmtUse use(impl->remove.get());
    BindText(use.get(), 1, key);
    impl->RunWrite(use, KeyText("delete", key));
}

void KeyValueStore::DeleteAll() {
    if (!impl->ReadyToWrite("delete every key")) return;
    StmtUse use(impl->removeAll.get());
    impl->RunWrite(use, "delete every key");
}

void KeyValueStore::Impl::RollBack() {
    // Fails only when SQLite already rolled back on its own (some I/O errors do); either way
    // nothing of the group is left.
    Exec(db.get(), "ROLLBACK");
}

bool KeyValueStore::Impl::RunGroup(std::string_view what, const std::function<void()>& writes) {
    const std::string group = "the group of writes '" + std::string(what) + "'";
    if (!ReadyToWrite("begin " + group)) return false;
    // IMMEDIATE takes the write lock now, so a busy file fails here, before any write runs,
    // and trying again runs none of them twice.
    if (Retried([&] { return ExecCode(db.get(), "BEGIN IMMEDIATE"); }) != SQLITE_OK) {
        Fail("begin " + group);
        NoteSaving(false, sqlite3_errmsg(db.get()));
        return false;
    }
    groupDepth = 1;
    groupFailed = false;
    groupWhy.clear();
    try {
        writes();
    } catch (...) {
        groupDepth = 0;
        RollBack();
        Log::Error("Rolled back " + group + ": it stopped with an exception");
        throw;
    }
    groupDepth = 0;
    // A busy commit leaves the transaction open, so it may be tried again.
    if (!groupFailed && Retried([&] { return ExecCode(db.get(), "COMMIT"); }) == SQLITE_OK) {
        Committed();
        NoteSaving(true, "");
        return true;
    }
    if (!groupFailed) {
        Fail("commit " + group);
        groupWhy = sqlite3_errmsg(db.get());
    }
    RollBack();
    Log::Error("Rolled back " + group + ": none of its writes was kept");
    NoteSaving(false, groupWhy);
    return false;
}

bool KeyValueStore::Transaction(std::string_view what, const std::function<void()>& writes) {
    if (impl->groupDepth == 0) return impl->RunGroup(what, writes);
    ++impl->groupDepth;
    try {
        writes();
    } catch (...) {
        --impl->groupDepth;
        impl->groupFailed = true;
        throw;
    }
    --impl->groupDepth;
    return !impl->groupFailed;
}

bool KeyValueStore::InTransaction() const { return impl->groupDepth > 0; }

bool KeyValueStore::Saving() const { return impl->saving; }

const std::string& KeyValueStore::NotSavingReason() const { return impl->notSavingWhy; }

void KeyValueStore::SetSavingListener(std::function<void(bool saving, const std::string& why)> listener) {
    impl->savingListener = std::move(listener);
}

void KeyValueStore::SetBusyWait(int waitMs, int tries, std::function<void()> beforeRetry) {
    sqlite3_busy_timeout(impl->db.get(), waitMs);
    impl->busyWaitMs = waitMs;
    impl->busyTries = tries < 1 ? 1 : tries;
    impl->beforeRetry = std::move(beforeRetry);
}

const fs::path& KeyValueStore::FilePath() const { return impl->file; }

} // namespace engine
