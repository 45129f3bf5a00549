/*
 * Checks that the static PlayerPrefs calls go to an internal store until Use attaches a
 * PrefsStore, and to that store afterwards. The target is shared by the whole process, so the
 * fixture resets it before and after each test. The tests own the stores they attach and pass a
 * raw pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "tests/platform/store/PrefsTestSupport.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Reset(); }
    void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(PlayerPrefsTest, WorksWithoutAnAttachedStore) {
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("name", "Player"), "Player");
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    // A key read as the wrong type gives the caller's default, not a conversion: volume holds
    // 0.25f, so GetInt returns -1.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, ResetDropsTheInternalStore) {
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, UseSendsEveryCallToTheEngineStore) {
    // Written before Use, this value stays in the internal store and is not carried over to the
    // attached one.
    PlayerPrefs::SetInt("internal", 1);
    auto store = PrefsStore::InMemory();
    PlayerPrefs::Use(store.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("internal"));
    PlayerPrefs::SetInt("coins", 7);
    EXPECT_EQ(store->GetInt("coins"), 7);
    store->SetString("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");

    // Null detaches the store and leaves its contents alone; later writes go to the internal store
    // again.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("after", 1);
    EXPECT_FALSE(store->HasKey("after"));
}

TEST_F(PlayerPrefsTest, ResetDetachesTheEngineStore) {
    auto store = PrefsStore::InMemory();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::Reset();
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_FALSE(store->HasKey("coins"));
}

TEST_F(PlayerPrefsTest, SaveFlushesTheAttachedStoreToDisk) {
    prefs_test::TempFolder folder;
    prefs_test::LogCapture log;
    auto store = PrefsStore::Open(folder.File("prefs.db"));
    ASSERT_NE(store, nullptr);
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("level", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(store->HasPendingChanges());
    // The assignment below destroys the first store, so PlayerPrefs has to let go of its pointer
    // beforehand.
    PlayerPrefs::Reset();
    store = PrefsStore::Open(folder.File("prefs.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("level"), 4);
}

}  // namespace
