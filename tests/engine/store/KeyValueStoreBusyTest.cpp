// A save file held by another process: the store tries again (the start of a group, never
// its writes), and a group still refused after its last try leaves everything stored as it
// was, says so, and is kept again once the file is free.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Another process with the store open and one group of writes in progress: it holds the
// file's write lock until Release, then commits and ends.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& dir) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            auto store = KeyValueStore::Open(dir, nullptr);
            if (!store) _exit(10);
            store->Transaction("hold the file", [&] {
                store->SetInt("other", 1);
                Say(up[1], 'L');
                char c = 0;
                (void)!read(down[0], &c, 1);
            });
            store.reset();
            Say(up[1], 'R');
            _exit(0);
        }
        close(down[0]);
        close(up[1]);
        toChild = down[1];
        fromChild = up[0];
        held = Hear() == 'L';
    }
    ~LockHolder() { Release(); }
    // Lets the group commit and waits until the other process has closed the store.
    void Release() {
        if (pid <= 0) return;
        Say(toChild, 'G');
        Hear();
        close(toChild);
        close(fromChild);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    bool held = false;

private:
    static void Say(int fd, char c) { (void)!write(fd, &c, 1); }
    char Hear() const {
        char c = 0;
        return read(fromChild, &c, 1) == 1 ? c : 0;
    }
    pid_t pid = -1;
    int toChild = -1, fromChild = -1;
};

struct SavingLog {
    std::vector<std::string> lines;
    void Listen(KeyValueStore& store) {
        store.SetSavingListener([this](bool saving, const std::string& why) {
            lines.push_back(saving ? "saving" : "not saving: " + why);
        });
    }
};

} // namespace

// The other process is started while this one has no store open: a process that forks with
// a database open may not use it in the child.
TEST(KeyValueStoreBusyTest, ALockedFileIsTriedAgainThenRefusedWithNothingLostAndKeptOnceFree) {
    testsupport::TempDir dir;
    std::string error;
    KeyValueStore::Open(dir.Path(), &error)->SetInt("Gold", 100);
    SavingLog saving;
    int tries = 0;
    std::unique_ptr<KeyValueStore> store;
    {
        LockHolder other(dir.Path());
        ASSERT_TRUE(other.held);
        store = KeyValueStore::Open(dir.Path(), &error);
        ASSERT_TRUE(store) << error;
        saving.Listen(*store);
        store->SetBusyWait(0, 3, [&] { ++tries; });
        LogCapture log;
        int ran = 0;
        EXPECT_FALSE(store->Transaction("pay the level reward", [&] {
            ++ran;
            store->SetInt("Gold", 200);
        }));
        EXPECT_EQ(ran, 0) << "a refused group runs none of its writes";
        EXPECT_EQ(tries, 2) << "three tries in all";
        store->SetInt("Gold", 300); // a write alone is tried again and refused the same way
        EXPECT_EQ(tries, 4);
        EXPECT_EQ(store->GetInt("Gold"), 100);
        EXPECT_FALSE(store->Saving());
        EXPECT_EQ(saving.lines, (std::vector<std::string>{"not saving: database is locked"}));
    }
    tries = 0;
    EXPECT_TRUE(store->Transaction("pay the level reward", [&] { store->SetInt("Gold", 200); }));
    EXPECT_EQ(tries, 0);
    EXPECT_TRUE(store->Saving());
    EXPECT_EQ(saving.lines.back(), "saving");
    EXPECT_EQ(store->GetInt("Gold"), 200);
    EXPECT_EQ(store->GetInt("other"), 1) << "the other process's group is kept too";
    store.reset();

    // Freed between two tries: the group is kept and nobody is told anything.
    LockHolder other(dir.Path());
    ASSERT_TRUE(other.held);
    store = KeyValueStore::Open(dir.Path(), &error);
    ASSERT_TRUE(store) << error;
    saving.lines.clear();
    saving.Listen(*store);
    store->SetBusyWait(0, 3, [&] {
        ++tries;
        other.Release();
    });
    EXPECT_TRUE(store->Transaction("raise the level", [&] { store->SetInt("level", 2); }));
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_TRUE(saving.lines.empty());
}
