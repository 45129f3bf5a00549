/*
 * Checks that PrefsStore brings back from its SQLite file what was flushed, and nothing that was
 * not. Most tests take one path: change the fixture's store, Flush, Restart, and read from the
 * reopened store. Sets and deletes show in memory at once but reach the file only through Flush,
 * so a Restart without one drops them. The other tests cover the journal mode and the opening of
 * paths that are missing or blocked.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "tests/platform/store/PrefsTestSupport.h"

namespace {

using prefs_test::LogCapture;
using prefs_test::TempFolder;

class PrefsPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("prefs.db");
        store = PrefsStore::Open(path);
        ASSERT_NE(store, nullptr);
    }

    // Drops the store without flushing, as a killed game would, and opens the file again.
    void Restart() {
        // Resetting first closes the old connection before the file is opened again. A plain
        // assignment would open the second store while the first still held the file.
        store.reset();
        store = PrefsStore::Open(path);
        ASSERT_NE(store, nullptr);
    }

    // Members are destroyed in reverse order, so the store closes its file before the folder
    // object goes away.
    TempFolder folder;
    LogCapture log;
    std::string path;
    std::unique_ptr<PrefsStore> store;
};

// Builds the same text on each run, so a failure can be repeated. The result is two characters
// longer than length because of the closing signs: 1 << 20 gives 1048578 characters.
std::string LongBase64(size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve(length);
    std::uint32_t state = 12345;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition. The index comes from the top byte,
        // since the low bits of such a generator repeat quickly; 256 is a multiple of 64, so each
        // letter has the same number of byte values.
        state = state * 1664525u + 1013904223u;
        text.push_back(alphabet[(state >> 24) % 64]);
    }
    return text + "==";
}

TEST_F(PrefsPersistenceTest, EveryTypeSurvivesARestart) {
    // Quotes, control characters and non-ASCII text appear in values, and some in a key, so text
    // pasted into SQL instead of being bound would fail or come back changed.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quotes", "it's a \"quote\"; DROP TABLE prefs; --"},
        {"unicode", "Spieler ✓ игрок 玩家"},
        {"controls", "tab\there\nnew line\r\x01\x7f"},
        {"save", LongBase64(1 << 20)},
        {"Key With 'Quotes' ✓", "odd key"},
    };
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetFloat("volume", 0.8f);
    for (const auto& [key, value] : strings)
        store->SetString(key, value);
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    Restart();
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("volume"), 0.8f);
    // The fallback differs from each stored value, so a lost key cannot pass as a match.
    for (const auto& [key, value] : strings)
        EXPECT_EQ(store->GetString(key, "missing"), value) << key;
    // Six strings plus min, max and volume make nine keys; a stray or dropped row changes the
    // count.
    EXPECT_EQ(store->Keys().size(), strings.size() + 3);
    // Loading the rows must not itself count as a change to be flushed.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsPersistenceTest, FloatsComeBackBitForBit) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 when it
    // is stored.
    const std::vector<float> values = {0.1f,
                                       7.5f,
                                       -0.0f,
                                       0.0f,
                                       3.4e38f,
                                       -3.4e38f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       16777217.0f,
                                       1.0f / 3.0f};
    for (size_t i = 0; i < values.size(); ++i)
        store->SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(store->Flush());
    Restart();
    for (size_t i = 0; i < values.size(); ++i) {
        float read = store->GetFloat("f" + std::to_string(i), 12.0f);
        // Comparing bits is needed because -0.0f equals 0.0f and a NaN does not equal itself under
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
}

TEST_F(PrefsPersistenceTest, KilledGameLosesOnlyTheUnflushedWrites) {
    store->SetInt("level", 3);
    store->SetString("name", "Ada");
    ASSERT_TRUE(store->Flush());
    store->SetInt("level", 4);
    store->SetInt("coins", 100);
    // The unflushed delete is lost like the unflushed writes, so name returns after the restart.
    store->DeleteKey("name");
    Restart();
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_FALSE(store->HasKey("coins"));
}

TEST_F(PrefsPersistenceTest, DeleteKeyIsPersistedByFlush) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("a");
    ASSERT_TRUE(store->Flush());
    Restart();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(PrefsPersistenceTest, DeleteThenRewriteBeforeFlushKeepsTheNewValue) {
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    // The delete and the new value are both pending for one key. The later call has to win, or the
    // flush would remove the row it should replace.
    store->DeleteKey("a");
    store->SetString("a", "back");
    ASSERT_TRUE(store->Flush());
    Restart();
    EXPECT_EQ(store->GetString("a"), "back");
}

TEST_F(PrefsPersistenceTest, DeleteAllIsPersistedByFlushWithLaterWrites) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    // The flush has to clear a and b from the file and still keep c, which was set after
    // DeleteAll. The key d is set and deleted between flushes, so it never shows up.
    store->DeleteAll();
    store->SetInt("c", 3);
    store->SetInt("d", 4);
    store->DeleteKey("d");
    ASSERT_TRUE(store->Flush());
    Restart();
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
}

TEST_F(PrefsPersistenceTest, UnflushedDeleteAllIsLostOnKill) {
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    Restart();
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(PrefsPersistenceTest, NewTypeReplacesOldOneOnDisk) {
    store->SetFloat("k", 1.5f);
    ASSERT_TRUE(store->Flush());
    // The key keeps one value of one type: after the string is stored, reading it as a float gives
    // the default of -1.
    store->SetString("k", "now text");
    ASSERT_TRUE(store->Flush());
    Restart();
    EXPECT_EQ(store->GetString("k"), "now text");
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
}

// Write-ahead mode is recorded in the database file, so a separate read-only connection can see it
// while the fixture's store is open.
TEST_F(PrefsPersistenceTest, FileUsesWriteAheadLogging) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first because sqlite3_close refuses to close a connection with unfinished
    // statements. The column text is valid only until then, so it is compared above.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefsPersistenceTest, OpenCreatesMissingFolders) {
    std::string nested = folder.File("a/b/c/prefs.db");
    auto other = PrefsStore::Open(nested);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Path(), nested);
    other->SetInt("x", 1);
    ASSERT_TRUE(other->Flush());
    // The right side opens the file before the assignment destroys the first store, so two
    // connections exist for a moment.
    other = PrefsStore::Open(nested);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetInt("x"), 1);
}

TEST_F(PrefsPersistenceTest, OpenReturnsNullWhenNoFileCanBeMade) {
    // A regular file where the folder should be stops even root.
    prefs_test::WriteBytes(folder.File("blocker"), "not a folder");
    EXPECT_EQ(PrefsStore::Open(folder.File("blocker/prefs.db")), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"blocker/prefs.db"}));
    EXPECT_EQ(PrefsStore::Open(""), nullptr);
}

TEST_F(PrefsPersistenceTest, OpenRefusesAFolderInPlaceOfTheFile) {
    std::filesystem::create_directory(folder.File("folder.db"));
    EXPECT_EQ(PrefsStore::Open(folder.File("folder.db")), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"folder.db"}));
    // The folder stays in place; it is not renamed aside as a damaged file would be.
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder.db")));
}

}  // namespace
