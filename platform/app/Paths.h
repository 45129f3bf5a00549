#pragma once
#include <string>

/// Where the game keeps the player's files and finds its authored data.
struct Paths {
    /// $XDG_DATA_HOME/offline-shooter, else ~/.local/share/offline-shooter.
    static std::string DefaultUserDataDir();
    /// $XDG_STATE_HOME/offline-shooter, else ~/.local/state/offline-shooter (the log file).
    static std::string DefaultUserStateDir();
    /// The authored data folder: $OFFLINE_SHOOTER_DATA_DIR, else the one the build was made from.
    static std::string AuthoredDataDir();
    /// Creates `dir` (and parents) and checks that a file can be written there; false with `error` set.
    static bool EnsureWritableDir(const std::string& dir, std::string& error);
};
