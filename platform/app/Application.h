#pragma once
#include <string>
#include <vector>

/// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Facts about the running application and the requests it makes of the system.
struct Application {
    /// Frames per second the game asks for; -1 leaves the engine's default (60).
    static inline int targetFrameRate = -1;
    /// Reachability of the internet (the device profile sets it).
    static inline NetworkReachability internetReachability =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    /// True while the application has the input focus.
    static inline bool isFocused = true;
    /// The user data folder where the store and service files live.
    static inline std::string persistentDataPath;

    /// Version of the game, as the store page shows it.
    static std::string version();
    /// The application's identifier.
    static std::string identifier();
    /// The platform name.
    static std::string platform();
    /// Asks the engine to quit after this frame (the store is flushed).
    static void Quit();
    /// Opens a link for the player; recorded so tests can read what was opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    /// Back to the start values (the engine calls this between tests).
    static void Reset();
};
