/*
 * Keeps one table of labels for the whole process and fills it on demand. The lookups go through
 * Loaded, which reads the authored file on first use, while Load fills the same table from a given
 * path, after which the authored file is not read until Reset. Pointers and references handed out
 * by Find and Languages point into this table, so they must not be kept across Load or Reset.
 */
#include "foundation/TranslationTable.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

struct Table {
    bool loaded = false;
    std::vector<std::string> languages;
    // A list of pairs keeps the labels in file order for Keys; Find scans it from the front, so
    // the first match wins.
    std::vector<std::pair<std::string, std::vector<std::string>>> labels;
};

Table& Current() {
    static Table table;
    return table;
}

bool Read(const std::string& path, Table& into, std::string& error) {
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        error = "cannot read the translations " + path + ": " + error;
        return false;
    }
    // The last argument turns parse exceptions off: malformed text gives a discarded value, tested
    // below. The ordered type preserves the order of the labels.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "cannot read the translations " + path;
        return false;
    }
    Table table;
    table.loaded = true;
    const auto& languages = doc["languages"];
    const auto& labels = doc["labels"];
    if (!languages.is_array() || languages.empty() || !labels.is_object()) {
        error = path + " needs \"languages\" and \"labels\"";
        return false;
    }
    // A name that is not a string becomes an empty entry instead of being skipped, so the
    // languages after it keep their indices.
    for (const auto& name : languages)
        table.languages.push_back(name.is_string() ? name.get<std::string>() : "");
    for (const auto& [key, texts] : labels.items()) {
        // One label with a wrong count rejects the whole file: with five languages, four texts
        // fail. An index valid for the languages is therefore valid for each label's texts.
        if (!texts.is_array() || texts.size() != table.languages.size()) {
            error = path + ": \"" + key + "\" needs one text per language";
            return false;
        }
        std::vector<std::string> entries;
        for (const auto& text : texts)
            entries.push_back(text.is_string() ? text.get<std::string>() : "");
        table.labels.emplace_back(key, std::move(entries));
    }
    // The target is replaced only after all checks pass, so a failed read leaves its old contents.
    into = std::move(table);
    return true;
}

Table& Loaded() {
    Table& table = Current();
    if (!table.loaded) {
        // Set before the read, so a missing or broken file is logged once and not read again at
        // each lookup; the table then stays empty until Load or Reset.
        table.loaded = true;
        std::string error;
        if (!Read(Paths::AuthoredDataDir() + "/localization/labels.json", table, error))
            Debug::LogError(error);
    }
    return table;
}

[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("TranslationTable", &TranslationTable::Reset), true);

}  // namespace

const std::vector<std::string>& TranslationTable::Languages() {
    return Loaded().languages;
}

const std::vector<std::string>* TranslationTable::Find(std::string_view key) {
    for (const auto& [name, texts] : Loaded().labels)
        if (name == key) return &texts;
    Debug::LogError("no translations for the label \"" + std::string(key) + "\"");
    return nullptr;
}

std::vector<std::string> TranslationTable::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : Loaded().labels)
        keys.push_back(entry.first);
    return keys;
}

bool TranslationTable::Load(const std::string& path, std::string& error) {
    return Read(path, Current(), error);
}

void TranslationTable::Reset() {
    Current() = Table{};
}
