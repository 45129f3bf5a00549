#pragma once
#include <string>
#include <string_view>
#include <vector>

/// The authored translations of the game's labels (`data/localization/labels.json`): the languages of
/// the language buttons, by index, and each label's text in every one of them.
struct TranslationTable {
    /// Each language's name in itself, by index (4 is Arabic).
    static const std::vector<std::string>& Languages();
    /// A label's translations by its key ("Play"), or nullptr (with an error logged) when unknown.
    static const std::vector<std::string>* Find(std::string_view key);
    /// Every label key, in file order.
    static std::vector<std::string> Keys();
    /// Reads a table in place of the authored one; false with `error` set.
    static bool Load(const std::string& path, std::string& error);
    /// Forgets the table (the authored one is read again on next use).
    static void Reset();
};
