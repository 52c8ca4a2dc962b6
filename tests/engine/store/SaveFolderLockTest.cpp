// The save folder's lock: one holder at a time, free again when the holder lets go.
#include "engine/store/SaveFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using engine::SaveFolderLock;

TEST(SaveFolderLock, OneHolderAtATimeAndFreeAgainWhenReleased) {
    testsupport::TempDir dir;
    // Neither level of this path exists yet, so Take has to create the missing parent as well.
    const auto folder = dir.Path() / "new" / "saves";
    std::string error;
    auto held = SaveFolderLock::Take(folder, &error);
    ASSERT_TRUE(held) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is made";
    // The second Take comes from the same process and is still refused, which is why the message
    // below carries this test's own process id.
    EXPECT_EQ(SaveFolderLock::Take(folder, &error), nullptr);
    EXPECT_EQ(error, "Another liftshot is running on the save folder '" + folder.string() + "' (process " +
                         std::to_string(getpid()) + "); only one game at a time can use a save folder");
    held.reset();
    EXPECT_TRUE(SaveFolderLock::Take(folder, &error)) << error;
}
