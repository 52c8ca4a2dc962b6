// Groups of writes in the key-value store: committed together or not at all, nested groups,
// failed writes and exceptions rolling the whole group back, and processes killed at any
// moment of a group leaving it whole or absent.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class KeyValueStoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "liftshot-group-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<KeyValueStore> OpenStore() {
        std::string error;
        auto store = KeyValueStore::Open(dir, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    fs::path dir;
};

// One group as the game writes it: a reward touching several keys of every kind. Group g
// leaves every key telling g; the key "gone" exists exactly while g is odd.
constexpr int kGroupKeys = 6;

void WriteGroup(KeyValueStore& store, int g, int stopAfterWrite = -1) {
    auto step = [&, n = 0]() mutable {
        if (n++ == stopAfterWrite) raise(SIGKILL);
    };
    store.Transaction("test group", [&] {
        store.SetInt("Gold", 100 * g);
        step();
        store.SetInt("GameTimes", g);
        step();
        store.SetFloat("ratio", static_cast<float>(g) / 4);
        step();
        // A nested group, as a bus listener inside the reward makes one.
        store.Transaction("inner", [&] {
            store.SetString("LastSignedTime", "day " + std::to_string(g));
            step();
            if (g % 2) store.SetInt("gone", g);
            else store.DeleteKey("gone");
            step();
        });
        store.SetInt("UnLockItemId" + std::to_string(g % 3), g);
        step();
    });
}

// The group whose writes the store holds: 0 when none ever reached it, -1 when the keys
// disagree (a group was torn).
int GroupFound(KeyValueStore& store) {
    if (!store.HasKey("Gold")) {
        bool noneOfIt = !store.HasKey("GameTimes") && !store.HasKey("ratio") && !store.HasKey("LastSignedTime");
        return noneOfIt ? 0 : -1;
    }
    const int g = store.GetInt("GameTimes", -1);
    const bool whole = store.GetInt("Gold", -1) == 100 * g && store.GetFloat("ratio", -1) == static_cast<float>(g) / 4 &&
                       store.GetString("LastSignedTime") == "day " + std::to_string(g) &&
                       store.HasKey("gone") == (g % 2 == 1) && (g % 2 == 0 || store.GetInt("gone") == g) &&
                       store.GetInt("UnLockItemId" + std::to_string(g % 3), -1) == g;
    return whole ? g : -1;
}

} // namespace

TEST_F(KeyValueStoreTransactionTest, AGroupIsSeenInsideAndKeptAfterReopening) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->InTransaction());
        bool inside = false;
        EXPECT_TRUE(store->Transaction("two keys", [&] {
            store->SetInt("Gold", 150);
            inside = store->InTransaction() && store->GetInt("Gold") == 150;
            store->SetString("LastSignedTime", "2026-12-25");
        }));
        EXPECT_TRUE(inside) << "a group reads its own writes";
        EXPECT_FALSE(store->InTransaction());
        WriteGroup(*store, 3);
        EXPECT_EQ(GroupFound(*store), 3);
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(GroupFound(*store), 3);
    EXPECT_EQ(store->GetInt("UnLockItemId0"), 3);
}

// A failing write anywhere in a group, also in a nested one, undoes every write of it; an
// exception leaving a group undoes it and passes on. The store works on afterwards.
TEST_F(KeyValueStoreTransactionTest, AFailureAnywhereRollsTheWholeGroupBackAndIsReported) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        WriteGroup(*store, 1);
    }
    const std::string big(1 << 20, 'x');
    struct Case {
        const char* name;
        bool nested;
    };
    for (const Case c : {Case{"a write of the group fails", false}, Case{"a write of a nested group fails", true}}) {
        SCOPED_TRACE(c.name);
        // A child under a file-size limit stands in for a full disk.
        pid_t pid = fork();
        if (pid == 0) {
            auto child = KeyValueStore::Open(dir, nullptr);
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{64 * 1024, 64 * 1024};
            if (!child || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            LogCapture log;
            bool ok = child->Transaction("pay the reward", [&] {
                child->SetInt("Gold", 777);
                if (!c.nested) child->SetString("big", big);
                else child->Transaction("inner", [&] { child->SetString("big", big); });
                child->SetInt("GameTimes", 777); // skipped: the group has failed
            });
            // The big write may fail at once or only when the group commits; both undo it all.
            if (ok) _exit(11);
            const std::vector<std::string> errors = log.Texts(LogLevel::Error);
            if (errors.size() != 2 || errors[1] != "Rolled back the group of writes 'pay the reward': none of its "
                                                   "writes was kept")
                _exit(12);
            if (GroupFound(*child) != 1 || child->HasKey("big")) _exit(13);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(GroupFound(*OpenStore()), 1);
    }

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    LogCapture log;
    EXPECT_THROW(store->Transaction("throws", [&] {
        store->SetInt("Gold", 5);
        store->Transaction("inner throws", [&] {
            store->SetInt("GameTimes", 5);
            throw std::runtime_error("stop");
        });
    }),
                 std::runtime_error);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Rolled back the group of writes 'throws': it stopped with an exception"});
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(GroupFound(*store), 1);
    // A nested exception caught inside the outer group still fails the whole group.
    EXPECT_FALSE(store->Transaction("caught", [&] {
        store->SetInt("Gold", 6);
        try {
            store->Transaction("inner", [] { throw std::runtime_error("stop"); });
        } catch (const std::runtime_error&) {
        }
    }));
    EXPECT_EQ(GroupFound(*store), 1);
    WriteGroup(*store, 2);
    EXPECT_EQ(GroupFound(*store), 2);
}

// A child writes groups one after another and tells the parent each group that returned.
// It is killed at every point between two writes of a group, and at moments chosen at
// random (the commit included). The store then holds one whole group, at least the last one
// reported back, never a torn one. The long version of this runs in scripts/.
TEST_F(KeyValueStoreTransactionTest, AKilledWriterLeavesEachGroupWholeOrAbsent) {
    std::mt19937 random(17);
    int lastAcknowledged = 0;
    int nextGroup = 1;
    auto runChild = [&](int stopAfterWrite, int groupsBeforeKill, int spin) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = nextGroup;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            auto store = KeyValueStore::Open(dir, nullptr);
            if (!store) _exit(10);
            for (int g = first;; ++g) {
                WriteGroup(*store, g, g == first ? stopAfterWrite : -1);
                if (write(fds[1], &g, sizeof g) != sizeof g) _exit(11);
            }
        }
        close(fds[1]);
        int acknowledged = 0;
        for (int i = 0; i < groupsBeforeKill; ++i)
            if (read(fds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) lastAcknowledged = acknowledged;
        if (stopAfterWrite < 0) {
            for (int i = 0; i < spin; ++i) asm volatile(""); // a busy wait: the moment of the kill varies
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        const int found = GroupFound(*store);
        ASSERT_NE(found, -1) << "a torn group after a kill";
        EXPECT_GE(found, lastAcknowledged) << "a group that returned was lost";
        nextGroup = std::max(found, lastAcknowledged) + 1;
        // The child may have committed more groups than it could report before the kill.
        if (found > lastAcknowledged) lastAcknowledged = found;
    };
    for (int stop = 0; stop < kGroupKeys; ++stop) {
        SCOPED_TRACE("killed after write " + std::to_string(stop));
        runChild(stop, 0, 0);
    }
    std::uniform_int_distribution<int> groups(0, 3), spin(0, 200000);
    for (int kill = 0; kill < 24; ++kill) {
        SCOPED_TRACE("random kill " + std::to_string(kill));
        runChild(-1, groups(random), spin(random));
    }
    EXPECT_GT(lastAcknowledged, 0);
}
