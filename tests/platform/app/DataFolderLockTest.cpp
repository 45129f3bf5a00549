/*
 * These tests check that a data folder has one lock holder at a time, even within one process, and
 * that a failed attempt returns null. The lock lasts as long as the object Acquire returns, so
 * each step is driven by keeping or resetting that pointer.
 */
#include "platform/app/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TestWorld.h"

namespace {

TEST(DataFolderLockTest, TheFolderIsHeldByOneHolderAtATime) {
    TestWorld world;
    const std::string folder = world.TempDir();
    std::string error;
    auto first = DataFolderLock::Acquire(folder, error);
    ASSERT_NE(first, nullptr) << error;

    // flock belongs to the open file, so a second open in this process is refused as another copy is.
    EXPECT_EQ(DataFolderLock::Acquire(folder, error), nullptr);
    EXPECT_NE(error.find("is using the data folder " + folder), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;

    // Giving up the holder ends the lock but leaves the file behind, so the Acquire below has to
    // succeed on a lock file that already exists.
    first.reset();
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + DataFolderLock::kFileName)) << "the file stays";
    EXPECT_NE(DataFolderLock::Acquire(folder, error), nullptr) << "released with its holder: " << error;
}

TEST(DataFolderLockTest, ALockFileThatCannotBeMadeIsAnError) {
    TestWorld world;
    // A directory under the lock file's own name makes opening it as a file fail.
    std::filesystem::create_directory(world.TempDir() + "/" + DataFolderLock::kFileName);
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(world.TempDir(), error), nullptr);
    EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
    EXPECT_EQ(DataFolderLock::Acquire(world.TempDir() + "/missing", error), nullptr);
}

}  // namespace
