#pragma once
#include <optional>
#include <string>
#include <vector>

/// The program's options, as given on the command line.
struct CommandLine {
    bool headless = false;
    /// Window size in screen units (--window WxH) and full screen.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    /// Where to write a PNG of the last frame (--screenshot FILE); empty: none.
    std::string screenshot;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dataDir;
    std::string device;
    /// The remote values the local remote-configuration service fetches (empty: the data folder's).
    std::string remoteConfigFile;
    std::string logLevel = "info";
    /// Stop once this scene has loaded.
    std::string untilScene;
    /// Start in this scene instead of the first start-up scene (empty: the start-up road).
    std::string startScene;
    /// The scripted player plays (--autoplay).
    bool autoplay = false;
    /// The scripted player loses Assault level 3 once by holding his fire, takes the revive offer through
    /// its rewarded video and plays on (--autoplay-fail; it also sets `autoplay`).
    bool autoplayFail = false;
    /// The campaign level to play after the start-up scenes (--mode NAME --level N), skipping the menu:
    /// the mode's number (LevelSelectionNew) and the level; -1 and 0 when not asked for.
    int campaignMode = -1;
    int campaignLevel = 0;
    bool help = false;
    bool version = false;

    /// Parses argv; false with `error` set when an option is unknown, repeated or malformed.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    /// The usage text printed by --help and after a bad option.
    static std::string Usage();
};
