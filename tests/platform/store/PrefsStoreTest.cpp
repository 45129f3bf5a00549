/*
 * Checks a key-value store for ints, floats and strings through an in-memory instance. The fixture
 * builds a new store for each test, so a test begins with no keys and no pending changes. The
 * tests write through the typed setters and read back with defaults chosen to differ from the
 * stored values, which tells a real hit from a fallback. Later tests cover deletion, the
 * pending-change flag that Flush clears, and how long a returned string view stays usable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
};

TEST_F(PrefsStoreTest, NeverWrittenKeyReadsZeroOrTheCallersDefault) {
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_EQ(store->GetInt("coins", 42), 42);
    EXPECT_EQ(store->GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store->GetString("name", "Player"), "Player");
    // The reads above must not create the key as a side effect.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->Keys().empty());
}

enum class Kind { Int, Float, String };

// Writes one value under the shared key "k"; the values 7, 2.5 and "seven" differ from the
// defaults the test passes.
void WriteAs(PrefsStore& store, Kind kind) {
    if (kind == Kind::Int) store.SetInt("k", 7);
    if (kind == Kind::Float) store.SetFloat("k", 2.5f);
    if (kind == Kind::String) store.SetString("k", "seven");
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeAnswersTheDefault) {
    for (Kind stored : {Kind::Int, Kind::Float, Kind::String}) {
        SCOPED_TRACE(int(stored));
        // Without this, the second and third rounds would write over a value of another type,
        // which is a separate case tested below.
        store->DeleteAll();
        WriteAs(*store, stored);
        EXPECT_EQ(store->GetInt("k", -1), stored == Kind::Int ? 7 : -1);
        EXPECT_EQ(store->GetFloat("k", -1.0f), stored == Kind::Float ? 2.5f : -1.0f);
        EXPECT_EQ(store->GetString("k", "none"), stored == Kind::String ? "seven" : "none");
        // A type mismatch without a default gives zero, just like a key that was never written.
        EXPECT_EQ(store->GetInt("k"), stored == Kind::Int ? 7 : 0);
        // HasKey looks at the key alone, so it is true even where a typed read fell back.
        EXPECT_TRUE(store->HasKey("k"));
    }
}

TEST_F(PrefsStoreTest, WritingANewTypeReplacesTheOldValue) {
    store->SetFloat("k", 2.5f);
    store->SetString("k", "text");
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k"), 3);
    EXPECT_EQ(store->GetFloat("k", 9.0f), 9.0f);
    EXPECT_EQ(store->GetString("k", "gone"), "gone");
    // A key holds one value whatever its type, so three writes leave one entry.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"k"});
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitiveAndMayHoldAnyText) {
    const std::vector<std::string> keys = {"level", "Level",           "LEVEL",  "",
                                           " ",     "it's \"quoted\"", "ключ ✓", "a;DROP TABLE prefs;--"};
    // Values start at 1 because a lost key reads as 0 and would otherwise pass for the first
    // entry.
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], int(i) + 1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i]), int(i) + 1) << keys[i];
    // Keys come back in std::string order, which compares bytes: the empty key is first, "LEVEL"
    // comes before "Level" and "level", and the Cyrillic key is last.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->Keys(), sorted);
}

TEST_F(PrefsStoreTest, IntegersKeepTheirFullRange) {
    for (std::int32_t value :
         {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, std::numeric_limits<std::int32_t>::max()}) {
        store->SetInt("n", value);
        // The default 5 is not among the tested values, so a stored 0 has to be told apart from a
        // missing key.
        EXPECT_EQ(store->GetInt("n", 5), value);
    }
}

TEST_F(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    // Deleting an absent key is allowed and leaves the others alone.
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("b"), "two");
}

TEST_F(PrefsStoreTest, DeleteAllThenWriteKeepsOnlyTheNewKeys) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteAll();
    store->SetInt("c", 3);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
}

// The flag tracks real differences, not calls: it rises when a key's value changes or goes away,
// and a successful Flush lowers it.
TEST_F(PrefsStoreTest, PendingChangesFollowWritesAndFlushes) {
    EXPECT_FALSE(store->HasPendingChanges());
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasPendingChanges()) << "deleting a missing key changes nothing";
    store->SetFloat("f", 1.0f);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetFloat("f", 1.0f);
    EXPECT_FALSE(store->HasPendingChanges()) << "rewriting the same value changes nothing";
    store->SetFloat("f", -1.0f);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->Flush());
    store->SetFloat("f", -1.0f);
    store->SetInt("f", 0);
    EXPECT_TRUE(store->HasPendingChanges()) << "same bits, new type";
    EXPECT_TRUE(store->Flush());
    // The store still holds "f" here, so clearing it is a change that needs a flush.
    store->DeleteAll();
    EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(PrefsStoreTest, NegativeZeroReplacesPositiveZero) {
    store->SetFloat("f", 0.0f);
    // 0.0f == -0.0f is true, so a check for unchanged values that used == would drop this write.
    // The sign bit is what tells the two apart.
    store->SetFloat("f", -0.0f);
    EXPECT_TRUE(std::signbit(store->GetFloat("f", 1.0f)));
}

TEST_F(PrefsStoreTest, StringViewSurvivesWritesToOtherKeys) {
    // 200 characters are too long for the usual small-string buffer, so the text is likely to sit
    // in its own heap block.
    store->SetString("name", std::string(200, 'x'));
    std::string_view name = store->GetString("name");
    // Thousands of new keys make the store grow while the view is held. The promise covers writes
    // to other keys only, not to "name" itself.
    for (int i = 0; i < 5000; ++i)
        store->SetInt("filler" + std::to_string(i), i);
    EXPECT_EQ(name, std::string(200, 'x'));
}

TEST_F(PrefsStoreTest, InMemoryStoreHasNoPathAndAlwaysFlushes) {
    store->SetString("s", "v");
    EXPECT_TRUE(store->Path().empty());
    // With no file behind it, Flush still reports success and keeps the values.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetString("s"), "v");
}

}  // namespace
