/*
 * Sorts each table by name once, so that a lookup can binary-search it and then move on to the
 * base table; a derived entry therefore hides a base entry of the same name.
 */
#include "platform/core/Messages.h"

#include <algorithm>

// Only the address of `base` is kept, so that table must outlive this one.
MessageTable::MessageTable(const MessageTable& base, std::initializer_list<MessageEntry> list)
    : base(&base), entries(list) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

const MessageEntry* MessageTable::Find(std::string_view name) const {
    for (const MessageTable* table = this; table; table = table->base) {
        auto it = std::lower_bound(table->entries.begin(), table->entries.end(), name,
                                   [](const MessageEntry& e, std::string_view n) { return e.name < n; });
        if (it != table->entries.end() && it->name == name) return &*it;
    }
    return nullptr;
}
