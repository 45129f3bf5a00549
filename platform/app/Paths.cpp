/*
 * Works out the player's data and state folders and the authored data folder from environment
 * variables with fallbacks, and proves a folder writable by creating it and writing a small probe
 * file.
 */
#include "platform/app/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
std::string FromXdg(const char* variable, const char* fallback) {
    const char* base = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (base && *base) return std::string(base) + "/offline-shooter";
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory, as in
    // "./.local/share/offline-shooter".
    return std::string(home && *home ? home : ".") + "/" + fallback + "/offline-shooter";
}
}  // namespace

std::string Paths::DefaultUserDataDir() {
    return FromXdg("XDG_DATA_HOME", ".local/share");
}
std::string Paths::DefaultUserStateDir() {
    return FromXdg("XDG_STATE_HOME", ".local/state");
}

std::string Paths::AuthoredDataDir() {
    const char* dir = std::getenv("OFFLINE_SHOOTER_DATA_DIR");
    return dir && *dir ? dir : OS_DEFAULT_DATA_DIR;
}

bool Paths::EnsureWritableDir(const std::string& dir, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = "cannot create folder " + dir + ": " + code.message();
        return false;
    }
    std::string probe = dir + "/.write-test";
    {
        // The inner scope closes the probe before it is removed.
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush()) {
            error = "folder " + dir + " is not writable";
            return false;
        }
    }
    // A failed removal is ignored, since the write has already succeeded.
    std::filesystem::remove(probe, code);
    return true;
}
