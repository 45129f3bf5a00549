/*
 * Turns a path into a loaded store, either for normal use or read-only. Normal opening prepares
 * the folder, tries the file, and on unreadable content moves the old files away and tries once
 * more. Read-only opening makes a single attempt and reports any failure. Both end by moving the
 * rows that were read into the store's table.
 */
#include "platform/store/PrefsStore.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsRecovery.h"

namespace {

namespace fs = std::filesystem;

// Rejects a directory or other special file up front, so it never reaches the recovery step and
// gets renamed as a damaged store. A path that does not exist yet passes.
bool PrepareFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create its folder: " + ec.message();
        return false;
    }
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return false;
    }
    return true;
}

PrefsDatabase::OpenResult OpenFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)) && PrefsFilesExist(path)) {
        // A -wal without its store must not be replayed into a fresh file.
        PrefsDatabase::OpenResult result;
        // This kind of error makes Open move the leftovers away before it creates the new store.
        result.error = PrefsOpenError::Unreadable;
        result.message = "only its -wal/-shm files are left";
        return result;
    }
    return PrefsDatabase::Open(path);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) {
    std::string error;
    if (path.empty() || !PrepareFolder(path, error)) {
        Debug::LogError("Cannot open player prefs file '" + path +
                        "': " + (path.empty() ? "no path" : error));
        return nullptr;
    }
    PrefsDatabase::OpenResult opened = OpenFile(path);
    // A locked file or a general failure skips recovery and is only logged below. The same goes
    // for an unreadable result with no files to move.
    if (opened.error == PrefsOpenError::Unreadable && PrefsFilesExist(path)) {
        std::optional<std::string> moved = MovePrefsFilesAside(path, error);
        if (!moved) {
            Debug::LogError("Player prefs file '" + path + "' cannot be read (" + opened.message +
                            ") nor moved aside (" + error + ")");
            return nullptr;
        }
        Debug::LogWarning("Player prefs file '" + path + "' cannot be read (" + opened.message +
                          "); moved it to '" + *moved + "' and started fresh prefs");
        // There is no second recovery: if this attempt fails too, the check below logs its message
        // and gives up.
        opened = PrefsDatabase::Open(path);
    }
    if (!opened.database) {
        Debug::LogError("Cannot open player prefs file '" + path + "': " + opened.message);
        return nullptr;
    }
    return FromRows(path, std::move(opened.database), opened.rows);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::string& path) {
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(path, true);
    if (!opened.database) {
        Debug::LogError("Cannot open player prefs file '" + path + "' to read: " + opened.message);
        return nullptr;
    }
    return FromRows(path, std::move(opened.database), opened.rows);
}

std::unique_ptr<PrefsStore> PrefsStore::FromRows(const std::string& path,
                                                 std::unique_ptr<PrefsDatabase> database,
                                                 std::vector<PrefsRow>& rows) {
    // Loaded entries start with `dirty` false and `pending` stays false, so a newly opened store
    // has nothing to flush. The strings are moved out of `rows`, which the caller should not read
    // again.
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(path, std::move(database)));
    for (PrefsRow& row : rows)
        store->table.emplace(std::move(row.key), Entry{std::move(row.value)});
    return store;
}
