/*
 * Appends stamped crash entries to a file. Log and LogException write directly, while a sink on
 * the engine's log forwards uncaught exceptions once reporting is switched on. Both routes end in
 * Shared::Write, whose mutex keeps lines whole.
 */
#include "platform/services/LocalCrashReportService.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>

#include "platform/core/Log.h"

// The sink holds its own reference to this state, so it stays valid even if a log line is being
// handled while the service goes away.
struct LocalCrashReportService::Shared {
    std::mutex mutex;
    std::string path;
    std::ofstream out;
    bool openFailed = false;
    std::atomic<bool> fatal{false};

    void Write(std::string_view kind, std::string_view text) {
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);

        std::lock_guard lock(mutex);
        if (path.empty() || openFailed) return;
        if (!out.is_open()) {
            out.open(path, std::ios::app);
            if (!out) {
                openFailed = true;
                // Must stay below Error level: the sink passes error lines to Write, which would
                // lock the mutex already held here.
                Debug::LogWarning("crash reports are not kept: " + path + " cannot be opened");
                return;
            }
        }
        out << stamp << ' ' << kind << ": " << text << '\n';
        out.flush();
    }
};

LocalCrashReportService::LocalCrashReportService(std::string logFile) : shared(std::make_shared<Shared>()) {
    shared->path = std::move(logFile);
}

LocalCrashReportService::~LocalCrashReportService() {
    if (sinkId) Debug::RemoveSink(sinkId);
}

void LocalCrashReportService::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    shared->fatal = fatal;
    // A non-zero id means the sink exists. Later calls change only the fatal flag, so no line is
    // recorded twice.
    if (sinkId) return;
    // The engine logs what a script callback or routine threw as an error line of its own (no source);
    // those are the game's uncaught exceptions.
    sinkId = Debug::AddSink([state = shared](const LogLine& line) {
        if (line.level != LogLevel::Error || !line.source.empty()) return;
        state->Write(state->fatal ? "fatal" : "non-fatal", line.text);
    });
}

void LocalCrashReportService::Log(std::string_view message) {
    shared->Write("log", message);
}

void LocalCrashReportService::LogException(std::string_view what) {
    shared->Write("exception", what);
}
