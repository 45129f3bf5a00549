/*
 * Keeps all prefs in a hash table and sends only the differences to the database. Setters mark
 * entries dirty, deletions are remembered as keys or as one clear flag, and `pending` tells
 * whether a flush has work to do. Flushing gathers those marks into one batch, writes it, and
 * resets them only once the write has succeeded.
 */
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <bit>

#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace {

template <typename A, typename B>
bool SameValue(const A& held, const B& value) {
    return held == value;
}

// Bit equality: -0.0f must replace 0.0f, and rewriting the same NaN is no change.
bool SameValue(float held, float value) {
    return std::bit_cast<std::uint32_t>(held) == std::bit_cast<std::uint32_t>(value);
}

}  // namespace

PrefsStore::PrefsStore(std::string path, std::unique_ptr<PrefsDatabase> database)
    : path(std::move(path)), database(std::move(database)) {}

PrefsStore::~PrefsStore() = default;

// The constructor is private, so std::make_unique could not reach it.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::string(), nullptr));
}

// T is the type held in the table and V the type passed in, which differ for strings (std::string
// and std::string_view). A value equal to the one held returns before any mark is set, so
// repeating a Set costs no file write.
template <typename T, typename V>
void PrefsStore::Store(std::string_view key, const V& value) {
    auto it = table.find(key);
    if (it == table.end()) {
        it = table.emplace(std::string(key), Entry{PrefsValue(std::in_place_type<T>, value)}).first;
    } else if (T* held = std::get_if<T>(&it->second.value)) {
        if (SameValue(*held, value)) return;
        *held = value;
    } else {
        it->second.value.template emplace<T>(value);
    }
    it->second.dirty = true;
    pending = true;
    // A key deleted and then set again is no longer a removal: after DeleteKey("a") and
    // SetInt("a", 5) the batch only writes "a".
    if (!removedKeys.empty()) {
        if (auto removed = removedKeys.find(key); removed != removedKeys.end()) removedKeys.erase(removed);
    }
}

// Null for a missing key and also for another type, so a stored integer read through GetFloat
// gives the default.
template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    auto it = table.find(key);
    return it == table.end() ? nullptr : std::get_if<T>(&it->second.value);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Store<std::int32_t>(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Store<float>(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Store<std::string>(key, value);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string_view PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? std::string_view(*value) : defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return table.find(key) != table.end();
}

// Deleting a missing key leaves `pending` as it was. Extracting the node lets its key string move
// into removedKeys without a copy.
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = table.find(key);
    if (it == table.end()) return;
    // After a DeleteAll the file loses every row anyway; otherwise it must be told about this key.
    if (!clearAll)
        removedKeys.insert(std::move(table.extract(it).key()));
    else
        table.erase(it);
    pending = true;
}

void PrefsStore::DeleteAll() {
    table.clear();
    // The clear covers earlier removals. Keys set afterwards are dirty and get written after it.
    removedKeys.clear();
    clearAll = true;
    pending = true;
}

bool PrefsStore::HasPendingChanges() const {
    return pending;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(table.size());
    for (const auto& [key, entry] : table)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool PrefsStore::Flush() {
    return Write("the changes stay pending for the next save");
}

bool PrefsStore::FinalFlush() {
    return Write("the changes made since the last save are lost");
}

bool PrefsStore::Write(const char* onFailure) {
    if (!pending) return true;
    if (database) {
        std::string message;
        // Returning here skips MarkFlushed, so the next flush collects the same changes plus any
        // newer ones.
        if (!database->Write(CollectChanges(), message)) {
            Debug::LogError("Cannot save player prefs to '" + path + "': " + message + "; " + onFailure);
            return false;
        }
    }
    MarkFlushed();
    return true;
}

// The batch holds views and pointers into `table` and `removedKeys`, so neither may change until
// the database has finished with it.
PrefsChanges PrefsStore::CollectChanges() const {
    PrefsChanges changes;
    changes.clearAll = clearAll;
    changes.removed.assign(removedKeys.begin(), removedKeys.end());
    for (const auto& [key, entry] : table) {
        if (entry.dirty) changes.written.emplace_back(key, &entry.value);
    }
    return changes;
}

void PrefsStore::MarkFlushed() {
    for (auto& [key, entry] : table)
        entry.dirty = false;
    removedKeys.clear();
    clearAll = false;
    pending = false;
}
