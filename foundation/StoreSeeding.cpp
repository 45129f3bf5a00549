/*
 * Chooses and makes the store writes of a launch. Run picks a branch from state.loadFirstTime;
 * within it, the presence of a key or of the version's marker decides whether the seeds or the
 * migration are written. The seeds are plain data from FirstRunSeeds, stored by Write according to
 * the type each one holds. Both branches leave a marker for the running version, so a later launch
 * of the same version skips the migration.
 */
#include "foundation/StoreSeeding.h"

#include "foundation/SaveState.h"
#include "foundation/StoreKeys.h"
#include "platform/store/PlayerPrefs.h"

namespace {
// The type held by the variant picks the setter: 7.0f goes to SetFloat and I{1} to SetInt. A seed
// given the wrong literal type would be stored as the wrong kind.
void Write(const StoreSeed& seed) {
    if (auto* i = std::get_if<std::int32_t>(&seed.value))
        PlayerPrefs::SetInt(seed.key, *i);
    else if (auto* f = std::get_if<float>(&seed.value))
        PlayerPrefs::SetFloat(seed.key, *f);
    else
        PlayerPrefs::SetString(seed.key, std::get<std::string_view>(seed.value));
}

// The start keys of the Riziz Irazod campaign and the bot matches that a new version puts back to 1.
constexpr std::array<std::string_view, 12> kMigratedKeys = {
    "CoverStrikeLevelUnlocked-0", "CoverStrikeCurrentLevel", "CoverStrikeNextLevel",
    "MultiLevelUnlocked-0",       "MultiCurrentLevel",       "MultiNextLevel",
    "BRLevelUnlocked-0",          "BRCurrentLevel",          "BRNextLevel",
    "FFALevelUnlocked-0",         "FFACurrentLevel",         "FFANextLevel",
};
}  // namespace

void StoreSeeding::CountLaunch() {
    // A missing counter reads as 0, so the first launch stores 1.
    PlayerPrefs::SetInt(StoreKeys::SessionCount, PlayerPrefs::GetInt(StoreKeys::SessionCount) + 1);
    PlayerPrefs::SetInt(StoreKeys::MissionCompleteSession, 0);
}

LaunchBranch StoreSeeding::Run(const SaveState& state, ScreenSize screen, std::string_view version) {
    if (state.loadFirstTime == 0) {
        FirstRun(screen, version);
        return LaunchBranch::FirstRun;
    }
    LaterLaunch(version);
    return LaunchBranch::LaterLaunch;
}

void StoreSeeding::FirstRun(ScreenSize screen, std::string_view version) {
    if (IsSeeded()) {
        // Only the session-ad flag of the seeds is written again: launches before the first completed
        // level never preload the menu's interstitial.
        PlayerPrefs::SetInt(StoreKeys::AllowSessionAd, 0);
    } else {
        for (const StoreSeed& seed : FirstRunSeeds(screen))
            Write(seed);
    }
    ResetLastModes();
    // Marking the version here keeps the first later launch of the same version from migrating:
    // for "1.2.0", LaterLaunch finds "V1.2.0" already at 1.
    PlayerPrefs::SetInt(StoreKeys::VersionMarker(version), 1);
}

void StoreSeeding::LaterLaunch(std::string_view version) {
    // An absent marker reads as 0, so a version launched here for the first time migrates once;
    // MigrateVersion writes the marker itself.
    if (PlayerPrefs::GetInt(StoreKeys::VersionMarker(version)) != 1) MigrateVersion(version);
    // Presence counts, not the value: the 0 written by the first-run branch becomes 1 here.
    PlayerPrefs::SetInt(StoreKeys::AllowSessionAd, PlayerPrefs::HasKey(StoreKeys::AllowSessionAd) ? 1 : 0);
}

bool StoreSeeding::IsSeeded() {
    return PlayerPrefs::HasKey(StoreKeys::FirstLevelUnlocked);
}

std::array<StoreSeed, 30> StoreSeeding::FirstRunSeeds(ScreenSize screen) {
    using I = std::int32_t;
    // FirstLevelUnlocked must stay in this list, because IsSeeded tests for it; without it the
    // seeds would be written again at the next first-run launch.
    return {{
        {StoreKeys::AllowSessionAd, I{0}},
        {"Width", I{screen.width}},
        {"Height", I{screen.height}},
        {"sniperLevelUnlocked-0", I{1}},
        {"sniperCurrentLevel", I{1}},
        {"sniperNextLevel", I{1}},
        {"CoverStrikeLevelUnlocked-0", I{1}},
        {"CoverStrikeCurrentLevel", I{1}},
        {"CoverStrikeNextLevel", I{1}},
        {"MultiLevelUnlocked-0", I{1}},
        {"MultiCurrentLevel", I{1}},
        {"MultiNextLevel", I{1}},
        {"BRLevelUnlocked-0", I{1}},
        {"BRCurrentLevel", I{1}},
        {"BRNextLevel", I{1}},
        {"FFALevelUnlocked-0", I{1}},
        {"FFACurrentLevel", I{1}},
        {"FFANextLevel", I{1}},
        {StoreKeys::FirstLevelUnlocked, I{1}},
        {"currentLevel", I{1}},
        {"nextLevel", I{1}},
        {"LevelCount", I{1}},
        {"Difficulty", 7.0f},
        {"BloodEffect", I{1}},
        {"weapon0", I{1}},
        {"weapon2", I{1}},
        {"WeaponName", std::string_view("Strike-One")},
        {"selectedWeaponIndex", I{2}},
        {"SniperEquipped", I{-99}},
        {"AssaultEquipped", I{2}},
    }};
}

void StoreSeeding::ResetLastModes() {
    if (PlayerPrefs::HasKey(StoreKeys::CampMode) || PlayerPrefs::HasKey(StoreKeys::MultiMode)) {
        PlayerPrefs::SetInt(StoreKeys::CampMode, 0);
        PlayerPrefs::SetInt(StoreKeys::MultiMode, 0);
    }
}

void StoreSeeding::MigrateVersion(std::string_view version) {
    ResetLastModes();
    // Overwrites whatever these keys hold. The sniper, Assault and weapon keys are not in the list
    // and keep their values.
    for (std::string_view key : kMigratedKeys)
        PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetInt(StoreKeys::VersionMarker(version), 1);
}
