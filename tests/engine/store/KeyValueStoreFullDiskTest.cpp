// A store opened on a disk with no room for its companion files: it reads what the file
// holds, refuses every write (saying why), and saves again at the first write once there is
// room, with nothing of the file lost.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(KeyValueStoreFullDiskTest, OpensOnAFullDiskReadsTheFileAndSavesAgainOnceThereIsRoom) {
    testsupport::TempDir dir;
    std::string error;
    {
        auto store = KeyValueStore::Open(dir.Path(), &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("Gold", 200);
        store->SetString("LastSignedTime", "2026-12-25");
    }
    std::unique_ptr<KeyValueStore> store;
    {
        testsupport::FileSizeLimit full(0); // not a byte more on the disk
        ASSERT_TRUE(full.ok);
        store = KeyValueStore::Open(dir.Path(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_FALSE(store->Saving());
        EXPECT_FALSE(store->NotSavingReason().empty());
        EXPECT_EQ(store->GetInt("Gold"), 200);
        EXPECT_EQ(store->GetString("LastSignedTime"), "2026-12-25");
        LogCapture log;
        EXPECT_FALSE(store->Transaction("pay the level reward", [&] { store->SetInt("Gold", 300); }));
        store->SetInt("Gold", 400);
        EXPECT_EQ(store->GetInt("Gold"), 200) << "a refused write is not held either";
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    }
    bool toldSaving = false;
    store->SetSavingListener([&](bool saving, const std::string&) { toldSaving = saving; });
    EXPECT_TRUE(store->Transaction("pay the level reward", [&] { store->SetInt("Gold", 300); }));
    EXPECT_TRUE(store->Saving());
    EXPECT_TRUE(toldSaving);
    store.reset();
    store = KeyValueStore::Open(dir.Path(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("Gold"), 300);
    EXPECT_EQ(store->GetString("LastSignedTime"), "2026-12-25");
}
