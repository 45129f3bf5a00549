#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

/// One key and its value as read from the prefs file.
struct PrefsRow {
    /// The key as stored, byte for byte.
    std::string key;
    /// Its value, of the type it was written with.
    PrefsValue value;
};

/// What one flush writes, applied in this order inside a single transaction: clear, removals, writes.
struct PrefsChanges {
    /// Drops every row first (DeleteAll since the last flush).
    bool clearAll = false;
    /// Keys deleted since the last flush.
    std::vector<std::string_view> removed;
    /// Keys written since the last flush with their current values.
    std::vector<std::pair<std::string_view, const PrefsValue*>> written;
};

/// Why a prefs file could not be opened.
enum class PrefsOpenError {
    None,        ///< Opened and read.
    Unreadable,  ///< Not a prefs file, damaged, or cannot be opened at all: move it aside and start fresh.
    InUse,       ///< Locked by another process: leave it alone.
    Failed,      ///< Out of memory or similar: nothing to do with the file itself.
};

/// The SQLite file behind a PrefsStore: checks and reads it on open, writes batches of changes.
class PrefsDatabase {
public:
    /// Outcome of Open: on success the database and every stored row, otherwise the reason.
    struct OpenResult {
        /// The open file; null on failure.
        std::unique_ptr<PrefsDatabase> database;
        /// Every stored key with its value; empty on failure.
        std::vector<PrefsRow> rows;
        /// None on success, otherwise what kind of failure it was.
        PrefsOpenError error = PrefsOpenError::None;
        /// Why the file could not be used, for the log.
        std::string message;
    };

    /// How long a write waits for another connection's lock before it fails (the running copy holds
    /// the data folder alone, so only a tool reading the file can hold one).
    static constexpr int kBusyTimeoutMs = 1000;

    /// Opens or creates the file, verifies it is a sound prefs file (integrity, table shape, rows) and
    /// reads it whole. `readOnly`: the file must exist and is never changed; every Write fails.
    static OpenResult Open(const std::string& path, bool readOnly = false);

    /// Closes the file; nothing unwritten is written.
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Applies the changes in one transaction; on failure rolls back, fills `message` and returns false.
    bool Write(const PrefsChanges& changes, std::string& message);

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
    using StmtHandle = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    PrefsDatabase(DbHandle db, StmtHandle upsert, StmtHandle remove);
    bool Exec(const char* sql);
    bool Remove(std::string_view key);
    bool Upsert(std::string_view key, const PrefsValue& value);
    bool Check(bool ok);

    DbHandle db;
    StmtHandle upsertStmt;
    StmtHandle removeStmt;
    std::string lastError;
};
