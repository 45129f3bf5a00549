/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * options against one another. An option with a value takes the next argument through the local
 * `value` helper and tests it on the spot. The first failure puts a message in `error` and returns
 * false, with `out` left partly filled. Checks that involve two options wait until the loop has
 * ended, so the order in which they were typed does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "campaign/levels/CampaignMode.h"
#include "platform/core/Log.h"

namespace {
// The reading must use up the whole text, so "12s" and an empty text are refused. The finite test
// is needed because from_chars also accepts "inf" and "nan", which would make a time limit
// meaningless.
bool ParseNumber(const std::string& text, double& value) {
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    return code == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// As ParseNumber, for whole numbers: "1.5" stops at the dot and is refused, and a number too large
// for a long comes back as an error code. Negative numbers pass, so the callers check the range
// themselves.
bool ParseCount(const std::string& text, long& value) {
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    return code == std::errc() && end == text.data() + text.size();
}

// "1280x720": two whole numbers from 64 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. "1280x720x2" leaves "720x2" as the height, which ParseCount refuses,
    // and "x720" fails on its empty width.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only after both numbers have passed, so a refused size leaves the caller's values as
    // they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
// --mode and --level come together, the level within the mode's levels, and not with --scene (which
// skips the start-up road the level is reached by).
bool CheckCampaignLevel(const CommandLine& out, std::string& error) {
    // The defaults -1 and 0 stand for "not given"; Parse accepts no level below 1, so a level
    // above 0 was really asked for.
    const bool mode = out.campaignMode >= 0;
    const bool level = out.campaignLevel > 0;
    // They differ exactly when one of the two is missing. With only "--level 5", mode is false and
    // level is true, and the message asks for --mode.
    if (mode != level) {
        error = mode ? "--mode needs --level N" : "--level needs --mode assault|sniper|cover";
        return false;
    }
    if (!mode) return true;
    // Asked for only once a mode is known to be given, since -1 names no mode. If the sniper mode
    // has 16 levels, level 17 is refused here with the range in the message.
    const int count = CampaignMode::LevelCount(out.campaignMode);
    if (out.campaignLevel > count) {
        error = "--level: " + std::string(CampaignMode::Name(out.campaignMode)) + " has levels 1 to " +
                std::to_string(count) + ", not " + std::to_string(out.campaignLevel);
        return false;
    }
    if (!out.startScene.empty()) {
        error = "--mode and --level start from the start-up scenes: leave out --scene";
        return false;
    }
    return true;
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: offline-shooter [--headless] [--seconds S | --frames N] [--until-scene NAME] [--scene "
           "NAME]\n"
           "                       [--data-dir DIR] [--device NAME] [--remote-config FILE]\n"
           "                       [--window WxH] [--fullscreen] [--screenshot FILE]\n"
           "                       [--mode assault|sniper|cover --level N] [--autoplay] [--autoplay-fail]\n"
           "                       [--log-level debug|info|warning|error|off] [--help] [--version]\n"
           "  --headless       no window: the simulated clock, as fast as it can run\n"
           "  --window WxH     window size (default 1280x720)\n"
           "  --fullscreen     cover the whole display\n"
           "  --screenshot F   write a PNG of the last frame (with --frames or --seconds)\n"
           "  --autoplay       the game plays itself through the same controls a player uses; without\n"
           "                   --seconds or --frames the run ends once the first level has been won or\n"
           "                   lost and its end screen answered\n"
           "  --autoplay-fail  as --autoplay, but on Assault level 3 the player holds his fire until he\n"
           "                   dies, takes the revive offer through its rewarded video and plays on\n"
           "  --seconds S      stop after S seconds of game-clock time\n"
           "  --frames N       stop after N frames\n"
           "  --data-dir DIR   where the saved game and service files live\n"
           "  --device NAME    the device profile to run as\n"
           "  --remote-config FILE  the remote configuration values to fetch (default: remote-config.json\n"
           "                   in the data folder)\n"
           "  --log-level L    the least severe log lines shown\n"
           "  --until-scene N  stop once scene N has loaded\n"
           "  --scene N        start in scene N instead of the start-up scenes (the test levels:\n"
           "                   TestLevel, WorldObjectsLevel, SquadTestLevel; a campaign layout:\n"
           "                   Layout:assault:N, Layout:sniper:N, Layout:cover:N)\n"
           "  --mode M         after the start-up scenes play campaign mode M (assault, sniper, cover)\n"
           "  --level N        ... at level N (assault 1-5000, sniper 1-16, cover 1-10)\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances the loop's own index, so the value is not read again as an option. It takes the
        // next argument whatever it looks like, which lets "--seconds -5" reach the range check
        // and get the message that fits it.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--autoplay-fail") {
            // Sets both flags because the run looks at autoplayFail only after it has found
            // autoplay set.
            out.autoplay = true;
            out.autoplayFail = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--window") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.windowWidth, out.windowHeight)) {
                error = "--window needs a size such as 1280x720, not '" + text + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
            // An empty argument can come from a quoted empty string in a shell. Since an empty
            // field means "not given", letting it through would silently drop the request; the
            // other text options refuse it for the same reason.
            if (out.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: parsing goes on, so a bad option after --help still makes the call
            // fail.
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(text)) return false;
            // Zero is accepted and gives a run that ends before its first frame.
            if (!ParseNumber(text, seconds) || seconds < 0) {
                error = "--seconds needs a number of seconds, not '" + text + "'";
                return false;
            }
            out.seconds = seconds;
        } else if (arg == "--frames") {
            long frames = 0;
            if (!value(text)) return false;
            if (!ParseCount(text, frames) || frames < 0) {
                error = "--frames needs a whole number, not '" + text + "'";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (arg == "--until-scene") {
            if (!value(out.untilScene)) return false;
            if (out.untilScene.empty()) {
                error = "--until-scene needs a scene name";
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(out.startScene)) return false;
            if (out.startScene.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
        } else if (arg == "--mode") {
            if (!value(text)) return false;
            if (!CampaignMode::FromName(text, out.campaignMode)) {
                error = "--mode needs assault, sniper or cover, not '" + text + "'";
                return false;
            }
        } else if (arg == "--level") {
            long level = 0;
            if (!value(text)) return false;
            // The upper bound keeps the cast to int within range. The mode's own number of levels
            // is checked after the loop, because --mode may come later on the line.
            if (!ParseCount(text, level) || level < 1 || level > 1000000) {
                error = "--level needs a level number, not '" + text + "'";
                return false;
            }
            out.campaignLevel = static_cast<int>(level);
        } else if (arg == "--device") {
            if (!value(out.device)) return false;
            if (out.device.empty()) {
                error = "--device needs a device profile name";
                return false;
            }
        } else if (arg == "--remote-config") {
            if (!value(out.remoteConfigFile)) return false;
            if (out.remoteConfigFile.empty()) {
                error = "--remote-config needs a file";
                return false;
            }
        } else if (arg == "--log-level") {
            if (!value(out.logLevel)) return false;
            LogLevel level;
            // Parsed only to test the name; the text is what is kept, and RunProgram parses it
            // again when it sets the level.
            if (!Debug::ParseLevel(out.logLevel, level)) {
                error = "unknown log level '" + out.logLevel + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Tests whether the options were given, not their values, so "--frames 0 --seconds 5" is
    // refused too.
    if (out.seconds && out.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    // The picture is taken on the frame that reaches the limit, so without a limit there would be
    // no such frame.
    if (!out.screenshot.empty() && !out.seconds && !out.frames) {
        error = "--screenshot needs --frames N or --seconds S to say which frame";
        return false;
    }
    // Runs after the loop, when mode, level and scene all have their final values.
    if (!CheckCampaignLevel(out, error)) return false;
    if (!out.screenshot.empty() && out.headless) {
        error = "--screenshot draws the picture: leave out --headless";
        return false;
    }
    return true;
}
