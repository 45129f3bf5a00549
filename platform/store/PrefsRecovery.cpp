/*
 * Finds a free numbered name for a broken prefs store and renames the store's group of files to
 * it, one at a time. A file that is absent is skipped, and the first rename that fails ends the
 * move with an error.
 */
#include "platform/store/PrefsRecovery.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kSuffixes{"", "-wal", "-shm"};
// Far more moved-aside stores than any player will ever collect; only guards the search.
constexpr int kMaxMovedAside = 100000;

// Asks about the link itself, so a dangling symlink still counts as present.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool PrefsFilesExist(const std::string& path) {
    for (std::string_view suffix : kSuffixes) {
        if (Exists(path + std::string(suffix))) return true;
    }
    return false;
}

std::optional<std::string> MovePrefsFilesAside(const std::string& path, std::string& error) {
    std::string target;
    for (int n = 1; target.empty() && n <= kMaxMovedAside; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        // A number is free only when the whole group is unused: a lone `.corrupt-1-wal` makes the
        // search go on to 2, so no earlier copy is overwritten.
        if (!PrefsFilesExist(candidate)) target = std::move(candidate);
    }
    if (target.empty()) {
        error = "too many earlier copies were moved aside";
        return std::nullopt;
    }
    for (std::string_view suffix : kSuffixes) {
        std::string from = path + std::string(suffix);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, target + std::string(suffix), ec);
        if (ec) {
            error = "cannot rename '" + from + "': " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}
