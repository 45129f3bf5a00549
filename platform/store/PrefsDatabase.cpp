/*
 * Keeps prefs in one SQLite table, with each value stored beside a number for its type. Open
 * checks the file, creates or verifies the table, switches the journal mode, loads all rows and
 * prepares the two write statements; the first failing step ends it with an error and no database.
 * Write then applies a batch of changes in one transaction, using those statements. Failures are
 * turned into a message and an error class while the connection still holds them.
 */
#include "platform/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>

namespace {

// The variant index is the file's `kind` column; changing the order would misread every saved file.
constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;
constexpr int kStringKind = 2;
// Upsert saves the variant's index and DecodeValue compares it with these constants, so a
// reordered PrefsValue must stop the build here.
static_assert(std::is_same_v<std::variant_alternative_t<kIntKind, PrefsValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatKind, PrefsValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringKind, PrefsValue>, std::string>);

// The value column has no declared type, so SQLite stores integers and text as given, without
// converting them. PrepareTable compares existing files with this layout, so the two must change
// together.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";

using LocalStmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY. Codes not listed count as an unreadable file.
PrefsOpenError Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsOpenError::InUse;
        case SQLITE_NOMEM:
            return PrefsOpenError::Failed;
        default:
            return PrefsOpenError::Unreadable;
    }
}

// Call this straight after the failure, since a later call on the connection can replace both the
// message and the code.
PrefsOpenError FailFrom(sqlite3* db, std::string& message) {
    message = sqlite3_errmsg(db);
    return Classify(sqlite3_extended_errcode(db));
}

PrefsOpenError Unreadable(std::string& message, std::string text) {
    message = std::move(text);
    return PrefsOpenError::Unreadable;
}

// Runs fixed SQL (never outside input) and hands each row to onRow, which returns false to stop with
// the file judged unreadable (it fills `message` itself).
template <typename OnRow>
PrefsOpenError Query(sqlite3* db, const char* sql, std::string& message, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return FailFrom(db, message);
    // Owns the statement from here on, so it is finalized on every return, including when onRow
    // stops early.
    LocalStmt stmt(raw, &sqlite3_finalize);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!onRow(raw)) return PrefsOpenError::Unreadable;
    }
    if (rc != SQLITE_DONE) return FailFrom(db, message);
    return PrefsOpenError::None;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length because fetching may convert the value, and the byte
    // count must describe the converted form. Using that length keeps embedded zero bytes; NULL
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

PrefsOpenError CheckIntegrity(sqlite3* db, std::string& message) {
    return Query(db, "PRAGMA integrity_check", message, [&](sqlite3_stmt* row) {
        std::string verdict = ColumnText(row, 0);
        // A sound file gives the single row "ok". Otherwise the first row that differs ends the
        // check, and its line breaks become spaces to keep the message on one line.
        if (verdict == "ok") return true;
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        message = "integrity check failed: " + verdict;
        return false;
    });
}

// An empty file becomes a prefs file; anything else must already hold our table, column for column.
PrefsOpenError PrepareTable(sqlite3* db, std::string& message) {
    std::int64_t objects = 0;
    PrefsOpenError error = Query(db, "SELECT count(*) FROM sqlite_master", message, [&](sqlite3_stmt* row) {
        objects = sqlite3_column_int64(row, 0);
        return true;
    });
    if (error != PrefsOpenError::None) return error;
    // This counts tables, indexes and other schema objects, not prefs, so a file with an empty
    // prefs table does not take this path.
    if (objects == 0) {
        if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
            return FailFrom(db, message);
        return PrefsOpenError::None;
    }
    std::string shape;
    error = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", message,
                  [&](sqlite3_stmt* row) {
                      // Each column adds "name type notnull pk;", so the key gives "key TEXT 1
                      // 1;". The untyped value column leaves its type blank, hence the two spaces
                      // in "value  1 0;".
                      shape += ColumnText(row, 0) + ' ' + ColumnText(row, 1) + ' ' + ColumnText(row, 2) +
                               ' ' + ColumnText(row, 3) + ';';
                      return true;
                  });
    if (error != PrefsOpenError::None) return error;
    if (shape.empty()) return Unreadable(message, "it has no prefs table");
    if (shape != "key TEXT 1 1;kind INTEGER 1 0;value  1 0;")
        return Unreadable(message, "its prefs table has an unexpected shape");
    return PrefsOpenError::None;
}

PrefsOpenError UseWriteAheadLog(sqlite3* db, std::string& message) {
    // A read-only file keeps its journal mode; its flushes fail and are reported then.
    PrefsOpenError error = Query(db, "PRAGMA journal_mode=WAL", message, [](sqlite3_stmt*) { return true; });
    if (error != PrefsOpenError::None) return error;
    // FULL: a flush the game was told succeeded survives a power cut, not only a killed process.
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return FailFrom(db, message);
    return PrefsOpenError::None;
}

// Accepts a value only if its storage type and range fit its kind; an unknown kind ends in false,
// which makes LoadRows reject the whole file.
bool DecodeValue(sqlite3_stmt* row, std::int64_t kind, PrefsValue& value) {
    int type = sqlite3_column_type(row, 2);
    if (kind == kStringKind && type == SQLITE_TEXT) {
        value = ColumnText(row, 2);
        return true;
    }
    if (type != SQLITE_INTEGER) return false;
    std::int64_t number = sqlite3_column_int64(row, 2);
    if (kind == kIntKind && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        value = std::int32_t(number);
        return true;
    }
    // Floats are stored as their 32 bits read as an unsigned number, so they come back bit for
    // bit. For example, 1.0f is 1065353216 and -1.0f is 3212836864, which is above the int32
    // maximum but valid here.
    if (kind == kFloatKind && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
        value = std::bit_cast<float>(std::uint32_t(number));
        return true;
    }
    return false;
}

PrefsOpenError LoadRows(sqlite3* db, std::vector<PrefsRow>& rows, std::string& message) {
    return Query(db, "SELECT key, kind, value FROM prefs", message, [&](sqlite3_stmt* row) {
        PrefsRow decoded;
        // The type is asked before ColumnText reads the key, because reading as text can convert
        // the value and make a later type check meaningless.
        bool keyIsText = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        decoded.key = ColumnText(row, 0);
        bool kindIsNumber = sqlite3_column_type(row, 1) == SQLITE_INTEGER;
        if (!keyIsText || !kindIsNumber || !DecodeValue(row, sqlite3_column_int64(row, 1), decoded.value)) {
            message = "its row for key '" + decoded.key + "' cannot be read";
            return false;
        }
        rows.push_back(std::move(decoded));
        return true;
    });
}

PrefsOpenError Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& stmt, std::string& message) {
    // The persistent flag tells SQLite that the statement will be kept and reused, as the write
    // statements are for the life of the database object.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        return FailFrom(db, message);
    return PrefsOpenError::None;
}

// SQLITE_STATIC means SQLite does not copy the text, so it must stay alive until the statement has
// been stepped. Remove and Upsert bind and step within one call, and bind every parameter again
// next time.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty key or string is still text.
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

}  // namespace

void PrefsDatabase::CloseDb::operator()(sqlite3* db) const {
    // This form of close waits for statements that are still open, so the connection may be
    // released before them.
    sqlite3_close_v2(db);
}
void PrefsDatabase::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PrefsDatabase::PrefsDatabase(DbHandle db, StmtHandle upsert, StmtHandle remove)
    : db(std::move(db)), upsertStmt(std::move(upsert)), removeStmt(std::move(remove)) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, bool readOnly) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually returns a handle even when opening fails, so it is owned before the result is
    // checked. It is null only when no memory could be had for it, and the message then comes from
    // the code alone.
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        result.error = Classify(rc);
        result.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return result;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file proves sound, closing must not checkpoint: that would delete its -wal and -shm
    // files before they can be moved aside with it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // The order matters: integrity is checked before anything is written, and the table is
    // verified before the journal mode changes. Each step is skipped after a failure, so the
    // message stays that of the first one.
    PrefsOpenError error = CheckIntegrity(raw, result.message);
    if (error == PrefsOpenError::None) error = PrepareTable(raw, result.message);
    if (error == PrefsOpenError::None) error = UseWriteAheadLog(raw, result.message);
    if (error == PrefsOpenError::None) error = LoadRows(raw, result.rows, result.message);
    if (error == PrefsOpenError::None) error = Prepare(raw, kUpsert, upsert, result.message);
    if (error == PrefsOpenError::None) error = Prepare(raw, kRemove, remove, result.message);
    // Wrapped before the error check, so an upsert statement already prepared is finalized if
    // preparing the removal fails.
    StmtHandle upsertHandle(upsert);
    StmtHandle removeHandle(remove);
    if (error != PrefsOpenError::None) {
        result.error = error;
        // Loading may have stopped midway, and a failed open must not hand over part of the prefs.
        result.rows.clear();
        return result;
    }
    // The file has passed every step, so closing may fold the log back into it as usual.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.database.reset(new PrefsDatabase(std::move(db), std::move(upsertHandle), std::move(removeHandle)));
    return result;
}

// Applies the batch entirely or not at all. Clearing comes first, then removals, then writes, so a
// key that is both removed and written ends with the written value.
bool PrefsDatabase::Write(const PrefsChanges& changes, std::string& message) {
    // A failed COMMIT leaves its transaction open; close it before starting the next one.
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Takes the write lock at once, so another connection's lock shows up here, after the busy
    // timeout, rather than midway through the batch.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && changes.clearAll) ok = Exec("DELETE FROM prefs");
    // After a failure the loops still run, but && skips the work, so lastError keeps the first
    // cause.
    for (std::string_view key : changes.removed)
        ok = ok && Remove(key);
    for (const auto& [key, value] : changes.written)
        ok = ok && Upsert(key, *value);
    if (ok) ok = Exec("COMMIT");
    if (ok) return true;
    message = lastError;
    // The check is needed because a failed BEGIN opens no transaction, and SQLite ends some failed
    // ones by itself.
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool PrefsDatabase::Exec(const char* sql) {
    return Check(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK);
}

bool PrefsDatabase::Remove(std::string_view key) {
    sqlite3_stmt* stmt = removeStmt.get();
    bool ok = Check(BindText(stmt, 1, key) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_DONE);
    // Reset even after a failure, since a stepped statement cannot take new bindings until then;
    // Check has already saved the message.
    sqlite3_reset(stmt);
    return ok;
}

bool PrefsDatabase::Upsert(std::string_view key, const PrefsValue& value) {
    sqlite3_stmt* stmt = upsertStmt.get();
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, int(value.index()));
    // Both number types travel as 64-bit integers. Going through uint32 keeps a negative float's
    // pattern positive, as DecodeValue expects.
    if (rc == SQLITE_OK) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            rc = sqlite3_bind_int64(stmt, 3, *number);
        else if (const auto* real = std::get_if<float>(&value))
            rc = sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*real));
        else
            rc = BindText(stmt, 3, std::get<std::string>(value));
    }
    bool ok = Check(rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_DONE);
    sqlite3_reset(stmt);
    return ok;
}

bool PrefsDatabase::Check(bool ok) {
    // Kept at once: the rollback that follows a failure replaces the connection's message.
    if (!ok) lastError = sqlite3_errmsg(db.get());
    return ok;
}
