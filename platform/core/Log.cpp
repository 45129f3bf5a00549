#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::set<std::string, std::less<>> disabledSources;
    std::map<std::string, std::string, std::less<>> sourceColors;
    std::FILE* file = nullptr;
    bool toStderr = true;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

void WriteTo(std::FILE* out, const LogLine& line, const std::string* color) {
    if (!line.source.empty()) {
        if (color && !color->empty())
            std::fprintf(out, "\033[%sm[%.*s]\033[0m ", color->c_str(), int(line.source.size()),
                         line.source.data());
        else
            std::fprintf(out, "[%.*s] ", int(line.source.size()), line.source.data());
    }
    if (line.level >= LogLevel::Warning) std::fprintf(out, "%s: ", LevelName(line.level));
    std::fprintf(out, "%.*s\n", int(line.text.size()), line.text.data());
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, {}, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, {}, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, {}, text);
}

void Debug::Write(LogLevel level, std::string_view source, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.level || level == LogLevel::Off) return;
        if (!source.empty() && s.disabledSources.count(source)) return;
        LogLine line{level, source, text};
        const std::string* color = nullptr;
        if (auto it = s.sourceColors.find(source); it != s.sourceColors.end()) color = &it->second;
        if (s.toStderr) WriteTo(stderr, line, isatty(STDERR_FILENO) ? color : nullptr);
        if (s.file) {
            WriteTo(s.file, line, nullptr);
            std::fflush(s.file);
        }
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // Sinks run outside the lock so a sink may log or inspect the log itself.
    LogLine line{level, source, text};
    for (auto& sink : sinks)
        sink(line);
}

void Debug::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Debug::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool Debug::ParseLevel(std::string_view name, LogLevel& level) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (name == LevelName(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

void Debug::SetSourceEnabled(std::string_view source, bool enabled) {
    std::lock_guard lock(State().mutex);
    if (enabled)
        State().disabledSources.erase(std::string(source));
    else
        State().disabledSources.emplace(source);
}

bool Debug::IsSourceEnabled(std::string_view source) {
    std::lock_guard lock(State().mutex);
    return !State().disabledSources.count(source);
}

bool Debug::OpenFile(const std::string& path, bool rotate) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // A failed rename (no earlier log) leaves nothing to keep; the new file starts either way.
    if (rotate) std::rename(path.c_str(), (path + ".1").c_str());
    s.file = std::fopen(path.c_str(), rotate ? "w" : "a");
    return s.file != nullptr;
}

void Debug::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSinkId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Debug::Reset() {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    s.level = LogLevel::Info;
    s.disabledSources.clear();
    s.sinks.clear();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.toStderr = true;
}

Logger::Logger(std::string source, std::string ansiColor)
    : source(std::move(source)), color(std::move(ansiColor)) {
    if (!color.empty()) {
        std::lock_guard lock(State().mutex);
        State().sourceColors[this->source] = color;
    }
}

void Logger::Debug(std::string_view text) const {
    Debug::Write(LogLevel::Debug, source, text);
}
void Logger::Info(std::string_view text) const {
    Debug::Write(LogLevel::Info, source, text);
}
void Logger::Warning(std::string_view text) const {
    Debug::Write(LogLevel::Warning, source, text);
}
void Logger::Error(std::string_view text) const {
    Debug::Write(LogLevel::Error, source, text);
}
