#pragma once
#include <memory>
#include <string>

#include "platform/services/CrashReportService.h"

/// Crash reports written to a file, one entry per line stamped with the wall-clock time: log lines,
/// reported exceptions, and, once switched on, the engine's uncaught script exceptions (its error
/// lines), as fatal or non-fatal. Safe from any thread.
class LocalCrashReportService : public CrashReportService {
public:
    /// `logFile`: where entries are appended (empty: they are kept nowhere).
    explicit LocalCrashReportService(std::string logFile);
    ~LocalCrashReportService() override;
    LocalCrashReportService(const LocalCrashReportService&) = delete;
    LocalCrashReportService& operator=(const LocalCrashReportService&) = delete;

    /// Starts recording the engine's error lines, marked fatal or non-fatal.
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    /// A "log:" entry.
    void Log(std::string_view message) override;
    /// An "exception:" entry.
    void LogException(std::string_view what) override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    int sinkId = 0;
};
