/*
 * Checks what a file-backed preference store keeps when the engine is killed, restarted, paused or
 * given a damaged file. Writes stay pending until Save, a pause or a restart flushes them, and a
 * kill drops whatever is still pending.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

class EngineStoreTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::StoreKind::File};
};

TEST_F(EngineStoreTest, FlushedWritesSurviveARestartAndUnflushedOnesDieWithAKill) {
    PlayerPrefs::SetInt("gold", 250);
    PlayerPrefs::SetString("save", "record");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("gold", 999);  // never flushed
    world.Kill();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("save"), "record");

    PlayerPrefs::SetFloat("Sensitivity", 0.35f);
    world.Restart();  // quitting flushes
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.35f);
}

TEST_F(EngineStoreTest, PausingTheApplicationFlushes) {
    PlayerPrefs::SetInt("secretPoints", 12);
    world.engine().SetApplicationPaused(true);
    world.Kill();
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 12);
}

TEST_F(EngineStoreTest, ACorruptStoreFileIsSetAsideAndAFreshStoreStarts) {
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::Save();
    world.Kill();
    {
        // The inner scope closes the stream, so the bytes are in the file before the next Kill
        // brings up an engine that opens it.
        std::ofstream garbage(world.StorePath(), std::ios::binary | std::ios::trunc);
        garbage << "this is not a database at all, just bytes";
    }
    world.ClearLog();
    world.Kill();
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "prefs.db"));
    // A write that outlives a restart shows that the replacement store is kept on disk too.
    PlayerPrefs::SetInt("gold", 7);
    world.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 7);
}

}  // namespace
