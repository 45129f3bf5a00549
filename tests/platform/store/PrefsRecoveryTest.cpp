/*
 * Checks what PrefsStore does with a file it cannot use. A damaged or foreign file is renamed to
 * the path plus .corrupt-N with a warning, and an empty store starts in its place. A file that is
 * only locked or cannot be written stays where it is, and Open returns null or Flush fails. The
 * tests prepare the file with raw bytes, SQL from a second connection or permissions, then compare
 * the log, the files and the reopened store. Changes that a flush cannot write stay pending in
 * memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PrefsStore.h"
#include "tests/platform/store/PrefsTestSupport.h"

namespace {

using prefs_test::Exists;
using prefs_test::LogCapture;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// The same count and seed give the same bytes, so a test can call this again for the expected
// content instead of keeping a copy.
std::string RandomBytes(size_t count, std::uint32_t seed) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    return bytes;
}

// Creates the database if the path does not exist yet, which the cases with a foreign table rely
// on. A failed ASSERT returns from this helper only, not from the test that called it.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The store closes on return, and the last connection to close normally copies the write-ahead log
// into the main file. Damage done to that file afterwards therefore meets the real rows. With 200
// keys the values alone take 60000 bytes, over 14 pages of 4096.
void WriteGoodStore(const std::string& path, int keys) {
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < keys; ++i)
        store->SetString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    ASSERT_TRUE(store->Flush());
}

// One way to spoil the file at path. The damage member is a plain function pointer, so its lambdas
// cannot capture. The name becomes part of a test name and must be unique, without spaces or
// punctuation.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
    const char* reason;  // what the warning must say about the file
};

const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192, 7)); },
     "not a database"},
    {"OtherTable",
     [](const std::string& path) {
         RunSql(path,
                "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ada', 10);");
     },
     "no prefs table"},
    {"PrefsTableOfAnotherShape",
     [](const std::string& path) {
         // A table with the right name but no kind column, which the store's own rows have.
         RunSql(
             path,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('a', 'b');");
     },
     "unexpected shape"},
    {"RowOfUnknownKind",
     [](const std::string& path) {
         // One bad row out of three condemns the whole file: the test expects an empty store, not
         // the two good rows.
         WriteGoodStore(path, 3);
         RunSql(path, "UPDATE prefs SET kind = 9 WHERE key = 'key1'");
     },
     "row for key 'key1'"},
    {"IntegerOutOfRange",
     [](const std::string& path) {
         // The value is above 2147483647, the largest 32-bit integer, though SQLite itself holds
         // it without loss. The update needs no WHERE because the store has a single row.
         WriteGoodStore(path, 1);
         RunSql(path, "UPDATE prefs SET kind = 0, value = 5000000000");
     },
     "cannot be read"},
    {"DamagedPage",
     [](const std::string& path) {
         WriteGoodStore(path, 200);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Page 2 (SQLite's default pages are 4096 bytes) is the root of the prefs table.
         bytes.replace(4096, 4096, RandomBytes(4096, 3));
         WriteBytes(path, bytes);
     },
     "integrity check failed"},
    {"DamagedRowBytes",
     [](const std::string& path) {
         WriteGoodStore(path, 200);
         std::string bytes = ReadBytes(path);
         // The patch covers bytes 19480 to 19579, inside page 5, which spans 16384 to 20479. The
         // size check keeps it within the file.
         ASSERT_GT(bytes.size(), 6u * 4096u);
         // The end of a leaf page holds row bytes: the file still opens but fails its integrity check.
         bytes.replace(5 * 4096 - 1000, 100, std::string(100, '\x01'));
         WriteBytes(path, bytes);
     },
     "integrity check failed"},
    {"Truncated",
     [](const std::string& path) {
         WriteGoodStore(path, 200);
         // Leaves page 1 whole and 100 bytes of page 2, while the header still describes a longer
         // database.
         std::filesystem::resize_file(path, 4096 + 100);
     },
     "malformed"},
};

// Opens no store itself, because the tests must put their file in place first. The path is built
// from folder, so folder has to be declared before it.
class PrefsRecoveryTest : public ::testing::Test {
protected:
    TempFolder folder;
    LogCapture log;
    std::string path = folder.File("prefs.db");
};

class PrefsDamagedFileTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(path);
    // An ASSERT that fails inside damage leaves only that function, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFailure());
    // Read after the damage and before Open, which moves the file away from this path.
    const std::string original = ReadBytes(path);

    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, {path, path + ".corrupt-1", GetParam().reason}));
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == original);

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    // The one warning is from the first Open; reopening the fresh store adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// The case name ends the test name, as in
// Prefs/PrefsDamagedFileTest.IsMovedAsideAndAFreshStoreStarts/Truncated.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite finds a log by the database name plus -wal. Moving all three under one number keeps them
// together and leaves no old log beside the fresh store.
TEST_F(PrefsRecoveryTest, WalAndShmFilesMoveWithTheStore) {
    WriteBytes(path, RandomBytes(4096, 1));
    WriteBytes(path + "-wal", RandomBytes(1000, 2));
    WriteBytes(path + "-shm", RandomBytes(1000, 3));
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1-wal") == RandomBytes(1000, 2));
    // The -shm file is only an index SQLite rebuilds from the -wal, so its bytes may change.
    EXPECT_TRUE(Exists(path + ".corrupt-1-shm"));
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == RandomBytes(4096, 1));
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(PrefsRecoveryTest, LeftoverWalWithoutItsStoreIsMovedAside) {
    // There is no main file, yet this log has the name the new store's own log would use, so it
    // must be out of the way first.
    WriteBytes(path + "-wal", RandomBytes(1000, 2));
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1-wal") == RandomBytes(1000, 2));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {path}));
}

TEST_F(PrefsRecoveryTest, SecondCorruptionKeepsTheFirstMovedFile) {
    WriteBytes(path, RandomBytes(4096, 1));
    // The returned store is a temporary that closes at the end of this statement, before the next
    // line overwrites the file.
    ASSERT_NE(PrefsStore::Open(path), nullptr);
    WriteBytes(path, RandomBytes(4096, 2));
    ASSERT_NE(PrefsStore::Open(path), nullptr);
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == RandomBytes(4096, 1));
    EXPECT_TRUE(ReadBytes(path + ".corrupt-2") == RandomBytes(4096, 2));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {path + ".corrupt-2"}));
}

// A number is taken even if only its -wal name exists. Using 1 again would put the new file beside
// a log that belongs to another store, so the move goes to 2.
TEST_F(PrefsRecoveryTest, NumberUsedOnlyByAnEarlierWalIsSkipped) {
    WriteBytes(path + ".corrupt-1-wal", "earlier");
    WriteBytes(path, RandomBytes(4096, 1));
    ASSERT_NE(PrefsStore::Open(path), nullptr);
    EXPECT_EQ(ReadBytes(path + ".corrupt-1-wal"), "earlier");
    EXPECT_FALSE(Exists(path + ".corrupt-1"));
    EXPECT_TRUE(ReadBytes(path + ".corrupt-2") == RandomBytes(4096, 1));
}

// Holds the file's write lock from a second connection, as a stuck writer would.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { Release(); }
    // A copy would hold the same handle and close it a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    // May be called more than once, as the destructor runs it again after a test has. The handle
    // is null by then: ROLLBACK is skipped, and sqlite3_close does nothing with null.
    void Release() {
        if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(PrefsRecoveryTest, FailedFlushKeepsChangesPendingUntilARetrySucceeds) {
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 1);
    store->SetString("gone", "x");
    ASSERT_TRUE(store->Flush());

    // Mixes a write, a delete and a DeleteAll before the last write. Only volume is left in
    // memory, and a retry must bring the file to the same state.
    store->SetInt("level", 2);
    store->DeleteKey("gone");
    store->DeleteAll();
    store->SetFloat("volume", 0.5f);
    WriteLock lock(path);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store->HasKey("level"));

    lock.Release();
    // No value is set again before this call, so the retry works only from what the failed flush
    // kept pending.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"volume"});
}

TEST_F(PrefsRecoveryTest, FileLockedByAnotherProgramIsLeftAlone) {
    WriteGoodStore(path, 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In exclusive locking mode the connection keeps its lock after COMMIT, so the file stays
    // locked until other is closed.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(PrefsStore::Open(path), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
    // A locked file is not a damaged one. Moving it aside would replace good data with an empty
    // store.
    EXPECT_FALSE(Exists(path + ".corrupt-1"));
    sqlite3_close(other);
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Keys().size(), 2u);
}

// Read-only through SQLite's open flags, which bind root too: the failed-flush path runs everywhere.
TEST_F(PrefsRecoveryTest, FlushToAStoreThatCannotBeWrittenFailsAndKeepsChanges) {
    WriteGoodStore(path, 1);
    auto store = PrefsStore::OpenReadOnly(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Keys().size(), 1u);
    EXPECT_TRUE(store->Flush()) << "nothing to write yet";
    store->SetInt("level", 9);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Has(LogLevel::Error, {path, "stay pending"}));
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("level"), 9);
    // FinalFlush fails like Flush but reports the changes as lost instead of pending, since no
    // retry is to follow.
    EXPECT_FALSE(store->FinalFlush());
    EXPECT_TRUE(log.Has(LogLevel::Error, {path, "are lost"}));
    store.reset();
    store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->Keys().size(), 1u);
}

TEST_F(PrefsRecoveryTest, AReadOnlyOpenNeitherCreatesNorMovesAside) {
    EXPECT_EQ(PrefsStore::OpenReadOnly(path), nullptr);
    EXPECT_FALSE(Exists(path));
    WriteBytes(path, RandomBytes(4096, 3));
    EXPECT_EQ(PrefsStore::OpenReadOnly(path), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
    EXPECT_TRUE(ReadBytes(path) == RandomBytes(4096, 3));
    EXPECT_FALSE(Exists(path + ".corrupt-1"));
}

// Root ignores file permissions, so these only run as an ordinary user.
class PrefsPermissionTest : public PrefsRecoveryTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions are not enforced";
    }
};

TEST_F(PrefsPermissionTest, FlushToReadOnlyFileFailsAndKeepsChanges) {
    WriteGoodStore(path, 1);
    // The file can still be read, so Open succeeds and loads its key; the missing permission shows
    // only at Flush.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    auto store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Keys().size(), 1u);
    store->SetInt("level", 9);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("level"), 9);
    store.reset();
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    store = PrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("level"));
}

TEST_F(PrefsPermissionTest, OpenInReadOnlyFolderReturnsNull) {
    ASSERT_EQ(chmod(folder.Root().c_str(), 0555), 0);
    EXPECT_EQ(PrefsStore::Open(path), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
}

TEST_F(PrefsPermissionTest, CorruptFileThatCannotBeMovedIsLeftInPlace) {
    WriteBytes(path, RandomBytes(4096, 1));
    // Renaming needs write permission on the folder, not on the file. With the move blocked, Open
    // returns null and does not start a fresh store over the old bytes.
    ASSERT_EQ(chmod(folder.Root().c_str(), 0555), 0);
    EXPECT_EQ(PrefsStore::Open(path), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {path}));
    EXPECT_TRUE(ReadBytes(path) == RandomBytes(4096, 1));
}

}  // namespace
