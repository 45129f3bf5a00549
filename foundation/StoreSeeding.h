#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

struct SaveState;

/// The screen size in pixels, as the first-run seeding records it.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

/// One write of the first-run seeding: a key and its value of the key's kind.
struct StoreSeed {
    std::string_view key;
    std::variant<std::int32_t, float, std::string_view> value;
};

/// Which branch the start-up routine's store step took.
enum class LaunchBranch {
    /// No campaign level completed yet (`SaveState::loadFirstTime` is 0).
    FirstRun,
    /// A campaign level was completed once: the version migration and the session-ad step.
    LaterLaunch,
};

/// The store writes of the start-up routine: launch counters, first-run seeds, version migration.
class StoreSeeding {
public:
    /// At every launch: "SessionCount" + 1, then "MissionComplete_Session" := 0.
    static void CountLaunch();

    /// The step run 1.5 s into the start-up scene: the first-run branch while `state.loadFirstTime` is 0,
    /// else the later-launch branch. `version` is the app version the marker is written for.
    static LaunchBranch Run(const SaveState& state, ScreenSize screen, std::string_view version);

    /// The first-run branch: the thirty seeds if the store was never seeded (a second pass would
    /// overwrite the player's own choices), else only "AllowSessionAd" := 0; then the mode reset and the
    /// version marker.
    static void FirstRun(ScreenSize screen, std::string_view version);
    /// The later-launch branch: the migration when this version has no marker yet, then
    /// "AllowSessionAd" := 1 when the key exists, else 0.
    static void LaterLaunch(std::string_view version);

    /// True once the seeds were written (the first Assault level's unlock key exists).
    static bool IsSeeded();
    /// The thirty first-run writes, in the order they are made.
    static std::array<StoreSeed, 30> FirstRunSeeds(ScreenSize screen);
    /// "CampMode" and "MultiMode" := 0 when either exists; neither is created otherwise.
    static void ResetLastModes();
    /// The per-version migration: mode reset, the Riziz Irazod and bot-match start keys := 1, marker := 1.
    static void MigrateVersion(std::string_view version);
};
