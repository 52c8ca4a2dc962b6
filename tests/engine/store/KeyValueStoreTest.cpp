// The key-value store: kinds and defaults, persistence, crash safety, damaged files kept aside,
// unusable locations and refused writes.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so NUL bytes and line ends arrive unchanged. A file that can't
// be opened gives an empty string rather than an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's whole content. The stream closes on return, so the bytes are in place before
// a test opens the store on them.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // A damaged file's log moves along with it under the same prefix, so companions are
        // skipped to count one entry per set-aside store. Directory order is unspecified: a caller
        // expecting several entries has to sort them.
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("save.db.corrupt-") && !companion) found.push_back(entry.path());
    }
    return found;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs this writable string, and `dir` can
        // be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "liftshot-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reports a failed open but still returns the null pointer, because ASSERT macros can't be
    // used in a function that returns a value. Tests that go on to use the store check the pointer
    // themselves.
    std::unique_ptr<KeyValueStore> OpenStore() {
        std::string error;
        auto store = KeyValueStore::Open(dir, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Runs `body` in a child process and returns its wait status; the child never returns here.
    static int InChild(const std::function<int()>& body) {
        pid_t pid = fork();
        // _exit skips the destructors and exit handlers copied from the parent, so the child can't
        // run the fixture's cleanup on the shared folder. The parent sees just the low 8 bits of
        // the body's result, inside a raw wait status to be taken apart with WIFEXITED or
        // WIFSIGNALED.
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    fs::path dir;
    fs::path file;
};

// ---- kinds ------------------------------------------------------------------------------------

enum class K { Int, Float, Text };

// None of the three values equals a default used by the reads (-1, -1.5, "def"), so a result shows
// whether it came from the store.
void WriteKind(KeyValueStore& s, K kind) {
    if (kind == K::Int) s.SetInt("key", 7);
    if (kind == K::Float) s.SetFloat("key", 2.5f);
    if (kind == K::Text) s.SetString("key", "seven");
}

// Every read of the kind last written gets the value; every other kind gets its default,
// whatever kind the key held before.
TEST_F(KeyValueStoreTest, ReadOfAnotherKindGivesDefaultAndWritesReplaceTheKind) {
    const K kinds[] = {K::Int, K::Float, K::Text};
    for (K before : kinds) {
        for (K last : kinds) {
            SCOPED_TRACE(testing::Message() << "first " << int(before) << ", then " << int(last));
            // A new store for each of the nine pairs keeps one pair's key out of the next. With
            // Int first and Float last, the reads give -1, 2.5 and "def".
            auto store = KeyValueStore::OpenInMemory();
            WriteKind(*store, before);
            WriteKind(*store, last);
            EXPECT_EQ(store->GetInt("key", -1), last == K::Int ? 7 : -1);
            EXPECT_EQ(store->GetFloat("key", -1.5f), last == K::Float ? 2.5f : -1.5f);
            EXPECT_EQ(store->GetString("key", "def"), last == K::Text ? "seven" : "def");
        }
    }
}

TEST_F(KeyValueStoreTest, MissingKeyGivesTheDefaultOfEveryKind) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("level"), 0);
    EXPECT_EQ(store->GetInt("Grade", 1), 1);
    EXPECT_EQ(store->GetFloat("f", 0.25f), 0.25f);
    EXPECT_EQ(store->GetString("LastSignedTime", "yesterday"), "yesterday");
    EXPECT_EQ(store->GetString("LastSignedTime"), "");
    // The key was read above with a default; that read must not have created it.
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_TRUE(store->FilePath().empty());
}

// ---- persistence ------------------------------------------------------------------------------

TEST_F(KeyValueStoreTest, ExtremeValuesSurviveReopenExactly) {
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // after "a".
    const std::string nul("a\0b", 3);
    // Longer than SQLite's largest page (65,536 bytes), so the value has to be spread over several
    // pages.
    const std::string big(100000, 'x');
    const std::pair<const char*, int> ints[] = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"neg", -1}};
    const std::pair<const char*, float> floats[] = {{"negzero", -0.0f},
                                                    {"tiny", std::numeric_limits<float>::denorm_min()},
                                                    {"fmax", std::numeric_limits<float>::max()},
                                                    {"lowest", std::numeric_limits<float>::lowest()},
                                                    {"third", 1.0f / 3.0f},
                                                    {"inf", std::numeric_limits<float>::infinity()},
                                                    {"-inf", -std::numeric_limits<float>::infinity()}};
    const std::pair<std::string, std::string> texts[] = {
        {"empty", ""}, {"nul", nul}, {"utf8", "开始"}, {"big", big}, {"", "empty key"}, {nul, "nul key"}};
    LogCapture log;
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->FilePath(), file);
        for (auto [k, v] : ints) store->SetInt(k, v);
        for (auto [k, v] : floats) store->SetFloat(k, v);
        // Written apart from the table because NaN compares unequal to itself, so the equality
        // check in the loop below could never pass for it.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (const auto& [k, v] : texts) store->SetString(k, v);
        // A default string_view has a null data pointer and no length. It has to be stored as
        // empty text, so the later read gives "" and not the default.
        store->SetString("null view", std::string_view{});
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // 42 is none of the stored numbers, so a lost key can't pass as a value that was read.
    for (auto [k, v] : ints) EXPECT_EQ(store->GetInt(k, 42), v) << k;
    for (auto [k, v] : floats) {
        float got = store->GetFloat(k, 42.0f);
        EXPECT_EQ(got, v) << k;
        // -0.0f == 0.0f is true, so equality alone would miss a lost sign on "negzero".
        EXPECT_EQ(std::signbit(got), std::signbit(v)) << k;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42.0f)));
    for (const auto& [k, v] : texts) EXPECT_EQ(store->GetString(k, "def"), v) << k;
    EXPECT_EQ(store->GetString("null view", "def"), "");
    // A null view used as a key names the same entry as the key "".
    EXPECT_EQ(store->GetString(std::string_view{}, "def"), "empty key");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllRemoveOnlyWhatTheySayAndStayRemoved) {
    LogCapture log;
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 2);
        store->SetFloat("volume", 0.5f);
        // An empty string is still a stored value: HasKey has to report it, which sets it apart
        // from a deleted key.
        store->SetString("LastSignedTime", "");
        store->SetInt("Gold", 10);
        EXPECT_TRUE(store->HasKey("level") && store->HasKey("volume") && store->HasKey("LastSignedTime"));
        EXPECT_FALSE(store->HasKey("Level")) << "keys are case-sensitive";
        store->DeleteKey("volume");
        // Deleting an absent key does nothing and logs nothing; the line count at the end of the
        // test covers this too.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("volume"));
        EXPECT_EQ(store->GetFloat("volume", 1.0f), 1.0f);
        EXPECT_TRUE(store->HasKey("level"));
    }
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("volume"));
        EXPECT_EQ(store->GetInt("level"), 2);
        EXPECT_EQ(store->GetInt("Gold"), 10);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("level") || store->HasKey("Gold") || store->HasKey("LastSignedTime"));
    }
    // A third open shows that DeleteAll reached the file and did not just change what the previous
    // store object reported.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("level") || store->HasKey("Gold") || store->HasKey("LastSignedTime"));
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level"), 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// The child dies by SIGKILL the instant its writes return: no destructor, no close, no flush.
TEST_F(KeyValueStoreTest, WriteSurvivesSigkillRightAfterItReturned) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // Old values are put in first, so a lost write in the child would show up as 1 or "old".
        // The block closes this store before the fork, as an SQLite connection must not be carried
        // into a child process.
        store->SetInt("level", 1);
        store->SetString("LastSignedTime", "old");
    }
    int status = InChild([&] {
        auto store = KeyValueStore::Open(dir, nullptr);
        if (!store) return 1;
        store->SetInt("level", 3);
        store->SetString("LastSignedTime", "2026-12-23 00:00:00");
        store->DeleteKey("never written");
        store->SetFloat("volume", 0.75f);
        raise(SIGKILL);
        // Reached only if the signal did not end the process; the child then exits normally and
        // the WIFSIGNALED check fails.
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetString("LastSignedTime"), "2026-12-23 00:00:00");
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
}

// ---- damaged files ----------------------------------------------------------------------------

// A real store file spanning several pages, closed cleanly (everything in the main file).
// With `liveLog`, a process then adds one key and dies, leaving that write only in the -wal file.
void MakeRealStore(const fs::path& dir, bool liveLog) {
    {
        auto store = KeyValueStore::Open(dir, nullptr);
        ASSERT_NE(store, nullptr);
        // 300 values of 100 characters come to 30,000 bytes, more than seven pages of 4096, so the
        // table needs a root page with leaves below it.
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    if (!liveLog) return;
    pid_t pid = fork();
    if (pid == 0) {
        auto store = KeyValueStore::Open(dir, nullptr);
        if (store) store->SetString("key150x", "only in the log");
        // Dying here skips the close, in which SQLite would copy the log into the main file and
        // delete it.
        raise(SIGKILL);
    }
    // Waiting for the child's end makes sure its locks are gone and the files no longer change
    // before the caller reads and damages them.
    waitpid(pid, nullptr, 0);
}

// Renames the store's table so the file is a sound database of some other program.
std::string RenameTable(std::string bytes) {
    // Both names have two letters, so no offset in the page shifts. The search stays within the
    // first 4096 bytes, where the schema begins, and moves on because a replaced spot no longer
    // matches.
    for (size_t at = bytes.find("kv"); at != std::string::npos && at < 4096; at = bytes.find("kv", at))
        bytes.replace(at, 2, "zz");
    return bytes;
}

// Page 2 is the table's root; a one-key insert into a leaf leaves it out of the log.
std::string ScribbleRoot(std::string real) { return real.replace(4096, 4096, std::string(4096, '\xA5')); }

// One way to spoil a store. `make` gets the main file's bytes and returns what to write in their
// place; a log left by `liveLog` is not altered.
struct Damage {
    const char* name;
    std::function<std::string(std::string real)> make; // from a real store file's bytes
    bool liveLog = false;
};

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideWithItsBytesAndAFreshStoreBegins) {
    const Damage damages[] = {
        {"garbage", [](std::string) { return std::string("this is not a database at all, just text\n"); }},
        {"truncated", [](std::string real) { return real.substr(0, real.size() / 2); }},
        {"scribbled page", ScribbleRoot},
        {"scribbled page with a live log", ScribbleRoot, true},
        {"another program's database", RenameTable},
        // Too small for SQLite to read a header from, so its own check passes it.
        {"one byte", [](std::string) { return std::string("x"); }},
        {"a few bytes", [](std::string real) { return real.substr(0, 100); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Aside copies from the previous round would break the count of exactly one, so each kind
        // of damage starts in an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeRealStore(dir, damage.liveLog);
        const std::string bytes = damage.make(ReadBytes(file));
        WriteBytes(file, bytes);
        const fs::path wal = fs::path(file.string() + "-wal");
        // Checks the setup itself: a clean close removes the log, a killed writer leaves it
        // behind.
        ASSERT_EQ(fs::exists(wal), damage.liveLog);
        // Taken before the store is opened, since opening moves the log away from this path.
        const std::string logBytes = damage.liveLog ? ReadBytes(wal) : "";

        LogCapture capture;
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        std::vector<fs::path> aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        if (damage.liveLog) {
            // The log has to follow its file under the matching name, because the last write,
            // "key150x", exists nowhere else.
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), logBytes);
        }
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        const std::string line = capture.Texts(LogLevel::Error)[0];
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_TRUE(line.starts_with("Save file '" + file.string() + "' is damaged (")) << line;
        // Start and end of the message are compared exactly, while the reason between the
        // parentheses may differ with the kind of damage.
        const std::string tail = "); moved it to '" + aside[0].string() + "' and started a fresh store";
        EXPECT_TRUE(line.ends_with(tail)) << line;

        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("level", 2);
        store.reset();
        EXPECT_EQ(OpenStore()->GetInt("level"), 2);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the fresh store must not touch the aside copy";
        // Still one error after the reopen: the fresh store was found sound and not set aside in
        // turn.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
}

// Opens within the same second pick distinct names: no aside copy ever replaces another.
TEST_F(KeyValueStoreTest, RepeatedDamageKeepsEveryAsideCopy) {
    std::vector<std::string> written;
    for (int i = 0; i < 3; ++i) {
        written.push_back("garbage number " + std::to_string(i));
        WriteBytes(file, written.back());
        // The temporary store closes at the end of this statement, so the next round overwrites a
        // file nobody has open. The folder isn't emptied between rounds, letting the copies pile
        // up.
        ASSERT_NE(OpenStore(), nullptr);
    }
    std::vector<std::string> kept;
    for (const fs::path& p : AsideFiles(dir)) kept.push_back(ReadBytes(p));
    // `written` is already in ascending order ("... 0", "... 1", "... 2"), so sorting the copies
    // makes the two lists comparable whatever order the folder listing had.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, written);
}

// ---- unusable locations and refused writes ----------------------------------------------------

TEST_F(KeyValueStoreTest, UnusableLocationGivesNullAndAMessageNamingThePath) {
    WriteBytes(dir / "file.txt", "a regular file");
    fs::create_directories(dir / "dbdir" / "save.db");
    // Each pair holds the folder given to Open and the path its message must name: the folder
    // itself when it can't be made, the save file when that is the obstacle.
    const std::pair<fs::path, fs::path> cases[] = {
        {dir / "file.txt" / "sub", dir / "file.txt" / "sub"}, // parent is a regular file
        {dir / "dbdir", dir / "dbdir" / "save.db"},           // the store file is a folder
    };
    for (const auto& [where, named] : cases) {
        SCOPED_TRACE(where.string());
        LogCapture log;
        std::string error;
        EXPECT_EQ(KeyValueStore::Open(where, &error), nullptr);
        EXPECT_NE(error.find("'" + named.string() + "'"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The error text is optional: a null pointer for it must give the same refusal.
        EXPECT_EQ(KeyValueStore::Open(where, nullptr), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing was damaged, so nothing was moved";
    }
    EXPECT_EQ(ReadBytes(dir / "file.txt"), "a regular file");
    EXPECT_TRUE(fs::is_directory(dir / "dbdir" / "save.db"));
}

// A file-size limit stands in for a full disk: the write fails, is logged, and the process and
// the earlier values carry on.
TEST_F(KeyValueStoreTest, RefusedWriteIsLoggedAndKeepsEarlierValues) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 2);
    }
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and end with it. Exit codes 10 to 14 tell which step failed.
    int status = InChild([&] {
        auto store = KeyValueStore::Open(dir, nullptr);
        if (!store) return 10;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored,
        // the write call fails with an error the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // 64 KiB is 65,536 bytes, and the value written below is 1,048,576, sixteen times as much.
        // The store is opened beforehand, so it is the write that meets the limit.
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        LogCapture log;
        store->SetString("big", std::string(1 << 20, 'x'));
        std::string prefix = "Could not write key 'big' in save file '" + file.string() + "': ";
        // The count is tested first, so the message is indexed only when there is one.
        if (log.Count(LogLevel::Error) != 1 || !log.Texts(LogLevel::Error)[0].starts_with(prefix)) return 12;
        if (store->HasKey("big")) return 13;
        if (store->GetInt("level") != 2) return 14;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_FALSE(store->HasKey("big"));
}

// ---- default folder ---------------------------------------------------------------------------

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) saved = old;
        // A null value removes the variable, which is a different case from setting it to "".
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    // The pointer is kept, not the text, so the name has to outlive this object; the callers pass
    // string literals.
    const char* name;
    // Empty when the variable was unset before, so the destructor removes it again instead of
    // leaving an empty one.
    std::optional<std::string> saved;
};

TEST(KeyValueStoreDefaultDirectory, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/liftshot"},
        {nullptr, "/home/u", "/home/u/.local/share/liftshot"},
        {"", "/home/u", "/home/u/.local/share/liftshot"},
        {"relative/dir", "/home/u", "/home/u/.local/share/liftshot"}, // relative values are ignored
    };
    for (const Case& c : cases) {
        // Both variables are replaced in each round, so the result doesn't depend on the machine's
        // own settings, and they are put back before the next round.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace

// ---- files another program wrote ------------------------------------------------------------

// A key-value table without its key as primary key would take every write as one more row
// (a read then finds any of them): it is kept aside as damaged, bytes untouched.
TEST_F(KeyValueStoreTest, ATableWithoutItsPrimaryKeyIsKeptAsideUntouched) {
    const fs::path fixture = fs::path(LIFTSHOT_TEST_DATA_DIR) / "store" / "kv-without-primary-key.db";
    // Works on a copy: the store renames and replaces files, while the fixture must stay as it is
    // to serve as the reference for the byte comparison.
    fs::copy_file(fixture, file);
    LogCapture capture;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const std::vector<fs::path> aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), ReadBytes(fixture));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("no primary key on the key"), std::string::npos)
        << capture.Texts(LogLevel::Error)[0];
    store->SetInt("level", 2);
    // A second write to the same key must replace the first, which shows that the fresh store's
    // table has the key constraint the old one lacked.
    store->SetInt("level", 3);
    EXPECT_EQ(store->GetInt("level"), 3);
}

// Integers past the 32-bit range are read whole and held at the range's ends, never cut to
// their low 32 bits (5,000,000,000 once read as 705,032,704).
TEST_F(KeyValueStoreTest, IntegersPastTheIntRangeReadAsTheNearestEnd) {
    fs::copy_file(fs::path(LIFTSHOT_TEST_DATA_DIR) / "store" / "64-bit-integers.db", file);
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // Numbers too large for an int are not damage, so the file stays in use.
    EXPECT_TRUE(AsideFiles(dir).empty());
    // Past the upper end a read gives 2,147,483,647, and past the lower end -2,147,483,648.
    EXPECT_EQ(store->GetInt("Gold"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Debt"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Top"), std::numeric_limits<int>::max());
    // A value within the range comes back unchanged from the same file.
    EXPECT_EQ(store->GetInt("level"), 2);
}
