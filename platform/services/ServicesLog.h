#pragma once
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

/// The log the local stand-ins of the partner services share, `<data dir>/services.log`: one line per call
/// or callback, "[game 1.000 s | real 1.000 s] attribution: started", so a run shows when each service did
/// what on both clocks. The stamps read the engine's clocks, so lines are written on the main thread.
class ServicesLog {
public:
    /// `path`: the file lines are appended to (empty: they are kept nowhere).
    explicit ServicesLog(std::string path);
    /// Appends one line for `service`, flushed at once so a killed run keeps it.
    void Write(std::string_view service, std::string_view text);
    /// The file written to.
    const std::string& Path() const { return path; }

private:
    std::mutex mutex;
    std::string path;
    std::ofstream out;
    bool openFailed = false;
};
