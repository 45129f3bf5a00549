#pragma once
#include <functional>
#include <string>
#include <string_view>

/// Severity of a log line; lines below the chosen level are dropped.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// One line as it reaches the sinks: level, source (may be empty) and text.
struct LogLine {
    LogLevel level;
    std::string_view source;
    std::string_view text;
};

/// The engine's log: stderr, an optional log file, and sinks that tests attach.
class Debug {
public:
    /// Informational line without a source.
    static void Log(std::string_view text);
    /// Warning line without a source.
    static void LogWarning(std::string_view text);
    /// Error line without a source.
    static void LogError(std::string_view text);
    /// A line of any level from a named source; dropped when the source is switched off.
    static void Write(LogLevel level, std::string_view source, std::string_view text);

    /// Lowest level written anywhere (default Info).
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    /// Parses "debug", "info", "warning", "error" or "off"; false when unknown.
    static bool ParseLevel(std::string_view name, LogLevel& level);
    /// Switches the lines of one source on or off (all sources start on).
    static void SetSourceEnabled(std::string_view source, bool enabled);
    static bool IsSourceEnabled(std::string_view source);
    /// Also appends every line to this file (empty path = no file). False when it cannot be opened.
    /// `rotate`: an existing file first becomes `<path>.1` (replacing an older one) and a new file
    /// starts, so the previous run's log, a crashed one's included, can still be read after a start.
    static bool OpenFile(const std::string& path, bool rotate = false);
    /// Stops or restarts writing to stderr (tests keep their output quiet).
    static void SetStderrEnabled(bool enabled);

    using Sink = std::function<void(const LogLine&)>;
    /// Adds a sink called for every line written; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Back to the start state: level Info, all sources on, no file, no sinks.
    static void Reset();
};

/// A named log source with a coloured prefix, as each service and subsystem keeps one.
class Logger {
public:
    /// `ansiColor` is an ANSI colour code such as "36" (cyan), used only on a terminal.
    explicit Logger(std::string source, std::string ansiColor = "");
    void Debug(std::string_view text) const;
    void Info(std::string_view text) const;
    void Warning(std::string_view text) const;
    void Error(std::string_view text) const;
    const std::string& Source() const { return source; }
    const std::string& Color() const { return color; }

private:
    std::string source;
    std::string color;
};
