#pragma once
#include <string_view>

/// The crash-report service: uncaught exceptions, log lines and reported exceptions.
class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    /// Starts reporting the game's uncaught exceptions, as fatal ones when `fatal` is set.
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    /// Adds a line to the log sent with the next report.
    virtual void Log(std::string_view message) = 0;
    /// Reports an exception the game caught itself (not fatal).
    virtual void LogException(std::string_view what) = 0;
};
