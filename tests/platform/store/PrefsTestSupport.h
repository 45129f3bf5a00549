/*
 * Gives tests a private folder on disk, a record of logged warnings and errors, and raw byte
 * access to files. TempFolder and LogCapture do their setup in the constructor and undo it in the
 * destructor, so a test holds them as locals for as long as it needs them. The free functions take
 * full path strings, such as those TempFolder::File returns.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace prefs_test {

namespace fs = std::filesystem;

/// A fresh folder under the system temp folder, removed (permissions restored first) when done.
class TempFolder {
public:
    TempFolder() {
        // Process id, counter and test name together keep folders apart when test processes run
        // side by side or one test makes two folders.
        static std::atomic<int> counter{0};
        // Null when no test is running, hence the fallback name.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info ? info->name() : "test");
        // Parameterised test names contain '/', which would otherwise turn the name into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        root = fs::temp_directory_path() /
               ("prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
        // Process ids are reused, so a folder left by an earlier run could have the same name.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TempFolder() {
        std::error_code ec;
        // The root comes first because a folder without read permission cannot be listed. The
        // overloads taking ec report failure there instead of throwing, and the result is ignored,
        // so cleanup is best effort.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Only joins the path; the file is not created.
    std::string File(std::string_view name) const { return (root / name).string(); }
    const fs::path& Root() const { return root; }

private:
    fs::path root;
};

/// Collects warnings and errors and keeps stderr quiet while a test runs.
class LogCapture {
public:
    LogCapture() {
        Debug::SetStderrEnabled(false);
        // The sink holds this object's address, which is why the class cannot be copied.
        sinkId = Debug::AddSink([this](const LogLine& line) {
            if (line.level >= LogLevel::Warning) lines.push_back({line.level, std::string(line.text)});
        });
    }
    ~LogCapture() {
        // Removed before the members go away, so no later log line reaches a dead object.
        Debug::RemoveSink(sinkId);
        Debug::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when a line of exactly this level contains every one of the pieces.
    bool Has(LogLevel level, std::initializer_list<std::string_view> pieces) const {
        // The pieces may appear in any order but must share one line; an empty list matches any
        // line of that level.
        return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.level == level && std::all_of(pieces.begin(), pieces.end(), [&](std::string_view p) {
                       return line.text.find(p) != std::string::npos;
                   });
        });
    }
    // Levels below Warning are not recorded, so they count as zero.
    size_t Count(LogLevel level) const {
        return size_t(
            std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
    }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    int sinkId = 0;
};

// A file that cannot be opened reads as an empty string, so use Exists to tell missing from empty.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any old content. Binary mode keeps the bytes as given, and the parent folder must
// already exist.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline bool Exists(const std::string& path) {
    return fs::exists(path);
}

}  // namespace prefs_test
