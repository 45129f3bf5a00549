#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/store/PrefsValue.h"

class PrefsDatabase;
struct PrefsChanges;
struct PrefsRow;

/// One persistent key-value store: every read and write hits memory; only Flush writes the file.
/// Keys are case-sensitive UTF-8. Main thread only.
class PrefsStore {
public:
    /// Opens the store file, creating it (and its folder) when missing. An unreadable file is moved to
    /// `<path>.corrupt-<n>` with a warning and a fresh store takes its place. Nullptr (error logged)
    /// only when no usable file can be had.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    /// Opens an existing store file without ever changing it (a tool looking at a saved game): nothing is
    /// created or moved aside, and every Flush of a change fails. Nullptr (error logged) when it cannot
    /// be read.
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::string& path);
    /// A store with nothing on disk: Flush always succeeds.
    static std::unique_ptr<PrefsStore> InMemory();

    /// Closes the file without flushing: unflushed changes are lost, as when the game is killed.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Stores an integer, replacing whatever the key held.
    void SetInt(std::string_view key, std::int32_t value);
    /// The key's integer; `defaultValue` when the key is missing or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// Stores a float, replacing whatever the key held.
    void SetFloat(std::string_view key, float value);
    /// The key's float, bit for bit; `defaultValue` when the key is missing or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a string, replacing whatever the key held.
    void SetString(std::string_view key, std::string_view value);
    /// The key's string, or `defaultValue` when the key is missing or holds another type. The view stays
    /// valid until this key is next written or deleted (or the store is destroyed); copy it to keep it.
    std::string_view GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes the key; the file forgets it at the next Flush.
    void DeleteKey(std::string_view key);
    /// Removes every key; the file is emptied at the next Flush.
    void DeleteAll();

    /// Writes every change since the last successful flush in one transaction, waiting up to
    /// PrefsDatabase::kBusyTimeoutMs for a lock another connection holds. On failure logs an error,
    /// keeps the changes pending for the next Flush and returns false.
    bool Flush();
    /// The run's last flush (at quit): the same, but a failure says the changes are lost, since no later
    /// save will come.
    bool FinalFlush();
    /// True when there are changes the file does not have yet.
    bool HasPendingChanges() const;
    /// The store file's path; empty for an in-memory store.
    const std::string& Path() const { return path; }
    /// Every key, sorted (for tests and tools, not for the game).
    std::vector<std::string> Keys() const;

private:
    struct Entry {
        PrefsValue value;
        bool dirty = false;
    };
    using Table = std::unordered_map<std::string, Entry, PrefsKeyHash, std::equal_to<>>;

    PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> database);
    static std::unique_ptr<PrefsStore> FromRows(const std::string& path,
                                                std::unique_ptr<PrefsDatabase> database,
                                                std::vector<PrefsRow>& rows);
    template <typename T, typename V>
    void Store(std::string_view key, const V& value);
    template <typename T>
    const T* Find(std::string_view key) const;
    PrefsChanges CollectChanges() const;
    bool Write(const char* onFailure);
    void MarkFlushed();

    std::string path;
    std::unique_ptr<PrefsDatabase> database;
    Table table;
    std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>> removedKeys;
    bool clearAll = false;
    bool pending = false;
};
