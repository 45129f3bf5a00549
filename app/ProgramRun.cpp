/*
 * Sets the game up from the options, runs its frames, shuts it down and returns the exit code: 2
 * for an unknown scene or a device profile that does not load, 1 for a data folder or saved game
 * that fails or a run that missed its goal, else 0. The folder lock comes first, then the log and
 * the store, which passes to the Engine. Display, renderer, input and sound are ready before Boot.
 * RunLoop then steps the engine until a limit, a quit request or a stop signal, and reports what
 * was not achieved.
 */
#include "app/ProgramRun.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/CampaignStart.h"
#include "autoplay/ScriptedPlayer.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Paths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceProfile.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalVendor.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/ImmediateGuiPass.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "scenes/GameRegistry.h"

namespace {
// Set by the signal handler and read by RunLoop before each frame, so Ctrl+C ends the loop and
// still goes through the engine's normal shutdown. A handler may do very little beyond setting
// such a flag.
std::atomic<bool> stopSignal{false};

void OnStopSignal(int) {
    stopSignal = true;
}

bool ReachedEnd(const CommandLine& options, long frames) {
    // With neither limit given the answer is false, and something else has to end the run.
    if (options.frames) return frames >= *options.frames;
    // The small margin absorbs rounding in the summed steps: a clock at 4.9999999999 counts as 5
    // seconds instead of costing one more frame.
    if (options.seconds) return Time::realtimeSinceStartupAsDouble + 1e-9 >= *options.seconds;
    return false;
}

void OpenLogFile(const CommandLine& options, const std::string& dataDir) {
    // Without --data-dir the log goes to the user's state folder, apart from the saved game; with
    // it, both share the given folder.
    std::string dir = options.dataDir.empty() ? Paths::DefaultUserStateDir() : dataDir;
    std::string error;
    // When the folder itself fails, `error` says why. When only the file fails to open, `error` is
    // still empty and the warning makes its own text from the folder's name. Either way the run
    // goes on without a log file.
    if (!Paths::EnsureWritableDir(dir, error) || !Debug::OpenFile(dir + "/offline-shooter.log", true))
        Debug::LogWarning("no log file: " + (error.empty() ? dir + " cannot hold it" : error));
}

// The device the run pretends to be: the named profile, or the high-tier one.
bool ApplyDeviceProfile(const CommandLine& options) {
    const std::string name =
        options.device.empty() ? std::string(DeviceProfile::kDefaultName) : options.device;
    DeviceProfile profile;
    std::string error;
    // A profile that does not load ends the program with code 2; there is no falling back to the
    // default, so a mistyped name does not run as another device.
    if (!DeviceProfile::Load(name, profile, error)) {
        std::fprintf(stderr, "offline-shooter: %s\n", error.c_str());
        return false;
    }
    profile.Apply();
    Debug::Log("device profile " + name);
    return true;
}

// Sound needs a desktop session; headless runs and CI stay on the silent backend.
void OpenSound(const CommandLine& options) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no desktop, hence the test of its first
    // character.
    if (options.headless || !((x11 && *x11) || (wayland && *wayland))) return;
    std::string error;
    if (auto device = SdlAudioBackend::Open(error)) {
        AudioSystem::Use(std::move(device));
        Debug::Log("sound through SDL2");
    } else {
        // The backend in use is left in place, so a missing sound device does not stop the game.
        Debug::LogWarning(error + "; running silent");
    }
}

// What a run draws with: a window and the OpenGL renderer, or nothing (headless).
struct Display {
    // Declared before the backend so that it is destroyed after it: OpenGL objects have to be
    // released while their window's context still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> backend;
};

Display OpenDisplay(const CommandLine& options) {
    Display display;
    // Both pointers empty is the sign of a headless run: RunProgram then picks the null backend
    // and RunLoop the simulated clock.
    if (options.headless) return display;
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    display.window = Window::Open(windowOptions, error);
    if (display.window) {
        // Needs the open window, through which the OpenGL functions are looked up.
        auto gl = GlRenderBackend::Create(&Window::GetProcAddress, error);
        if (gl) {
            Debug::Log("window " + std::to_string(display.window->drawableWidth()) + "x" +
                       std::to_string(display.window->drawableHeight()) + " (" +
                       display.window->videoDriver() + ", " + gl->Description() +
                       (display.window->vsync() ? ", vsync" : "") + ")");
            display.backend = std::move(gl);
            return display;
        }
        // A window without a renderer is closed again, because RunLoop takes any window as a
        // reason to run on the real clock. `error` holds the message of whichever step failed.
        display.window.reset();
    }
    Debug::LogWarning("no window (" + error + "): running headless");
    return display;
}

// Writes the frame just drawn, before it is presented (the back buffer still holds it).
bool SaveScreenshot(const std::string& path) {
    Picture picture;
    std::string error;
    // Fails without a current render system or when the backend has no picture to read back; a
    // failure in WritePng fills `error` by itself.
    if (!RenderSystem::Current() || !RenderSystem::Current()->ReadScreen(picture)) {
        error = "no picture was drawn (no window)";
    } else if (picture.WritePng(path, error)) {
        std::printf("screenshot %s (%dx%d) at %.2f s\n", path.c_str(), picture.width, picture.height,
                    Time::realtimeSinceStartupAsDouble);
        std::fflush(stdout);
        return true;
    }
    Debug::LogError("screenshot not written: " + error);
    return false;
}

// A headless run waiting for a scene with no other limit gives up after this much game-clock time.
constexpr double kUntilSceneLimitSeconds = 600.0;
// A scripted run with no other limit gives up on a level road that has not ended after this long.
constexpr double kAutoplayLimitSeconds = 1800.0;

struct LoopResult {
    long frames = 0;
    // Also true when no screenshot was asked for, so that RunProgram can treat false as a failure.
    bool screenshotWritten = true;
    bool autoplayGaveUp = false;
};

// With --autoplay and no other limit the run is over once the first level's end has been answered.
bool AutoplayRoadOver(const CommandLine& options) {
    if (!options.autoplay || options.seconds || options.frames) return false;
    ScriptedPlayer* scripted = FindObjectOfType<ScriptedPlayer>();
    // Waits for the scripted finger to lift as well, so the run does not stop in the middle of the
    // press that answers the end screen.
    return scripted && scripted->screens.LevelEndsAnswered() > 0 && !scripted->screens.FingerDown();
}

bool AutoplayGivesUp(const CommandLine& options) {
    // An explicit --seconds or --frames replaces this limit, and reaching one of those is a normal
    // end, not a failure.
    return options.autoplay && !options.seconds && !options.frames &&
           Time::realtimeSinceStartupAsDouble >= kAutoplayLimitSeconds;
}

// Why no screenshot was taken when its frame never came (a failed write says why itself).
void ReportMissedScreenshot(Window* window) {
    Debug::LogError(window ? "screenshot not written: the run ended before its frame"
                           : "screenshot not written: no window could be opened");
}

bool GiveUpWaitingForScene(const CommandLine& options) {
    // Ends the loop without a flag of its own; RunProgram sees that the scene was never reached
    // and sets the exit code.
    return !options.untilScene.empty() && !options.seconds && !options.frames &&
           Time::realtimeSinceStartupAsDouble >= kUntilSceneLimitSeconds;
}

LoopResult RunLoop(Engine& engine, const CommandLine& options, Window* window) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    // True from the start when no picture is wanted, so nothing is owed. `tried` separates a
    // failed write, which has logged its own reason, from a frame that never came.
    bool shot = options.screenshot.empty();
    bool tried = false;
    bool gaveUp = false;
    // Tested before each frame, so "--frames 0" runs none, and a quit requested during a step lets
    // that frame finish first.
    while (!ReachedEnd(options, frames) && !engine.QuitRequested() && !stopSignal &&
           !GiveUpWaitingForScene(options) && !AutoplayRoadOver(options)) {
        // Kept out of the loop's condition so that this ending can be recorded; RunProgram turns
        // it into a failure.
        if (AutoplayGivesUp(options)) {
            gaveUp = true;
            break;
        }
        // A headless run uses this fixed step as it is and never sleeps, so it runs as fast as the
        // machine allows.
        double step = Engine::SimulatedStep();
        if (window) {
            // On the real clock each frame waits for its turn, then steps by the time that really passed;
            // with vsync the presentation also waits for the display.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(step));
            // Measured after the sleep, so a late frame is made up for: if 20 ms have passed where
            // 16 were planned, the game advances by 20.
            auto now = Clock::now();
            step = std::chrono::duration<double>(now - last).count();
            last = now;
            // Comes before the step, so that input which has just arrived is handled in this same
            // frame.
            window->PumpEvents(engine);
        }
        engine.Step(step);
        ++frames;
        if (window) {
            // The frame count has already gone up, so this asks what the loop's condition will ask
            // next and picks out the last frame. With "--frames 3" it holds after the third step.
            if (!shot && !tried && ReachedEnd(options, frames)) {
                tried = true;
                shot = SaveScreenshot(options.screenshot);
            }
            window->Present();
        }
    }
    // The run ended some other way, such as a closed window or a signal, or there was no window to
    // read from.
    if (!shot && !tried) ReportMissedScreenshot(window);
    return {frames, shot, gaveUp};
}
}  // namespace

int RunProgram(const CommandLine& options) {
    LogLevel level = LogLevel::Info;
    Debug::ParseLevel(options.logLevel, level);
    Debug::SetLevel(level);

    // Has to come before the two scene checks, which look the names up among the registered
    // scenes.
    GameRegistry::RegisterAll();
    // Checked before the data folder is touched, so a mistyped name ends the program without
    // creating or locking anything.
    if (!options.untilScene.empty() && !SceneManager::HasScene(options.untilScene)) {
        std::fprintf(stderr, "offline-shooter: --until-scene: the game has no scene named '%s'\n",
                     options.untilScene.c_str());
        return 2;
    }
    if (!options.startScene.empty() && !SceneManager::HasScene(options.startScene)) {
        std::fprintf(stderr, "offline-shooter: --scene: the game has no scene named '%s'\n",
                     options.startScene.c_str());
        return 2;
    }

    std::string dataDir = options.dataDir.empty() ? Paths::DefaultUserDataDir() : options.dataDir;
    std::string error;
    if (!Paths::EnsureWritableDir(dataDir, error)) {
        std::fprintf(stderr, "offline-shooter: %s\n", error.c_str());
        return 1;
    }
    // Held until the program ends; taken before anything in the folder (the log included) is opened.
    std::unique_ptr<DataFolderLock> folderLock = DataFolderLock::Acquire(dataDir, error);
    // Without the lock the program stops here, before it opens the saved game.
    if (!folderLock) {
        std::fprintf(stderr, "offline-shooter: %s\n", error.c_str());
        return 1;
    }
    OpenLogFile(options, dataDir);
    Application::persistentDataPath = dataDir;

    if (!ApplyDeviceProfile(options)) return 2;

    auto store = PrefsStore::Open(dataDir + "/prefs.db");
    if (!store) {
        std::fprintf(stderr, "offline-shooter: cannot open the saved game in %s\n", dataDir.c_str());
        return 1;
    }

    // From here on an interrupt ends the loop instead of the process, so the engine gets to shut
    // down properly.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    int exitCode = 0;
    {
        // The engine and all that is built after it live in this block, so they are gone before
        // the sound backend and the log are dealt with at the end.
        Engine engine(std::move(store));
        LocalVendorOptions vendor;
        vendor.dataDir = dataDir;
        vendor.remoteConfigFile = options.remoteConfigFile;
        VendorServices::Install(MakeLocalVendor(vendor));
        bool reachedScene = false;
        // Starts true when no level was asked for, which keeps the listener below from ever
        // starting one.
        bool levelStarted = options.campaignMode < 0;
        GameManager::Hooks::levelEnded = CampaignStart::PrintLevelLine;
        // Added before Boot so that the first scene is reported too. It captures local variables
        // by reference, so it must not be called after this block has ended.
        engine.AddSceneLoadedListener([&](const Scene& scene) {
            std::printf("scene %s loaded at %.2f s\n", scene.name.c_str(),
                        Time::realtimeSinceStartupAsDouble);
            std::fflush(stdout);
            // The level asked for is played as soon as the menu is up, as if the player had picked it.
            if (!levelStarted && scene.name == "MainMenu") {
                // Set before the level is loaded, so that a later return to the menu does not
                // start the same level again.
                levelStarted = true;
                CampaignStart::PlayLevel(options.campaignMode, options.campaignLevel);
            }
            if (!options.untilScene.empty() && scene.name == options.untilScene) {
                reachedScene = true;
                // Only a request: the loop sees it before the next frame, so the current one is
                // completed.
                engine.RequestQuit();
            }
        });
        // Declared before the render system and so destroyed after it, which keeps the window
        // alive while the OpenGL backend is taken down.
        Display display = OpenDisplay(options);
        RenderSystem render(display.backend ? std::move(display.backend)
                                            : std::make_unique<NullRenderBackend>());
        if (auto* null = dynamic_cast<NullRenderBackend*>(&render.backend())) null->record = false;
        UiRenderer ui(render);
        ImmediateGuiPass gui(render);
        InputSystem input;
        UiEventSystem pointers;
        OpenSound(options);
        // Comes after the renderer, input and sound, so the first scene finds them in place.
        engine.Boot(options.startScene.empty() ? GameRegistry::FirstScene() : options.startScene);
        if (options.autoplay) {
            ScriptedPlayer& scripted = ScriptedPlayer::Install();
            // A timed run from the main menu goes home once after its first level and plays on from the
            // menu; a level chosen on the command line plays on through Next.
            scripted.screens.pressHomeOnce = options.seconds.has_value() && options.campaignMode < 0;
            if (options.autoplayFail) scripted.FailOnceThenRevive(3);
        }
        LoopResult run = RunLoop(engine, options, display.window.get());
        // The hook is static and outlives this run; clearing it first keeps the shutdown from
        // printing a level line.
        GameManager::Hooks::levelEnded = nullptr;
        // A failed save changes the exit code but does not return, so the remaining results are
        // still reported.
        if (!engine.Shutdown()) {
            std::fprintf(stderr,
                         "offline-shooter: the saved game could not be written to %s: the changes made "
                         "since its last save are lost\n",
                         engine.store().Path().c_str());
            exitCode = 1;
        }
        if (options.headless)
            std::printf("ran %ld frames, %.2f s of game time, ending in scene %s\n", run.frames,
                        Time::realtimeSinceStartupAsDouble, SceneManager::GetActiveScene().name.c_str());
        // The checks from here on are independent: several may print their message, and they share
        // exit code 1.
        if (!run.screenshotWritten) exitCode = 1;
        if (run.autoplayGaveUp) {
            std::fprintf(stderr, "offline-shooter: --autoplay: no level ended within %.0f s of game time\n",
                         kAutoplayLimitSeconds);
            exitCode = 1;
        }
        // Covers every way of ending early, from a time limit to a signal, since only the listener
        // sets the flag.
        if (!options.untilScene.empty() && !reachedScene) {
            std::fprintf(stderr, "offline-shooter: scene %s was not reached\n", options.untilScene.c_str());
            exitCode = 1;
        }
    }
    // Done after the block, when no object of the run is left that could still play a sound.
    AudioSystem::Use(nullptr);
    Debug::OpenFile("");
    return exitCode;
}
