#pragma once
#include <string>
#include <utility>
#include <vector>

/// An ordered list of entries by name, where registering a name again replaces its entry in place.
template <class T>
class NamedList {
public:
    void Set(const std::string& name, T value) {
        for (auto& entry : entries) {
            if (entry.first == name) {
                entry.second = std::move(value);
                return;
            }
        }
        entries.emplace_back(name, std::move(value));
    }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

private:
    std::vector<std::pair<std::string, T>> entries;
};
