// The reward of a watched rewarded ad: the ad carries none of its own, so every request the game wrote
// before asking for it is granted, in a fixed order, each with a pause for its panel and sound.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/rewards/RewardTargets.h"
#include "campaign/GameManager.h"
#include "campaign/road/LevelRewardSystem.h"
#include "foundation/AudioManager.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
const Logger& Logs() {
    static const Logger logger("AdsManager", "31");
    return logger;
}

// What follows a grant: a pause of scaled game time (a paused game holds it), then a sound.
enum class AfterWait { Welcome, SoundsBack, SoundsAndMusicBack };
struct Pause {
    float seconds;
    AfterWait then;
};

void AddToKey(std::string_view key, int amount) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + amount);
}

// Calling an empty std::function throws std::bad_function_call, so an unset target is passed over
// here.
void Call(const std::function<void()>& target) {
    if (target) target();
}

// An unset test counts as false, so a missing screen and a closed one are treated alike.
bool Holds(const std::function<bool()>& test) {
    return test && test();
}

void UpdateCurrency() {
    Call(RewardTargets::updateCurrency);
}

RewardTargets::FreeRewardsOffer* FreeRewards() {
    return RewardTargets::freeRewards ? RewardTargets::freeRewards() : nullptr;
}

bool InMenu() {
    return SceneManager::GetActiveScene().name == "MainMenu";
}

// The running level's manager, outside the menu only.
GameManager* Level() {
    return InMenu() ? nullptr : GameManager::Instance.get();
}

void PlayAfterWait(AfterWait then) {
    // Fetched after the pause, so no pointer to the audio manager is held while the coroutine is
    // suspended.
    AudioManager* sound = AudioManager::instance.get();
    if (!sound) return;
    if (then == AfterWait::Welcome) {
        sound->YoureWelcomeClick();
        return;
    }
    sound->EnableSoundsAfterAds();
    if (then == AfterWait::SoundsAndMusicBack && sound->backgroundMusicSouce)
        sound->backgroundMusicSouce->Play();
}

// A gun of the store watched for: one more ad counted toward it. The request is spent with it, so a
// later ad for something else does not count toward the gun again.
void GunByVideo(AdsManager& ads) {
    // With a named reward pending or the store closed nothing is counted, and prefIndex keeps its
    // value.
    if (ads.prefIndex == 0 || !ads.rewardedAdName.empty() || !Holds(RewardTargets::weaponStoreOpen)) return;
    const int gun = ads.prefIndex;
    // Cleared before the handlers run, so a new request written by a handler is not wiped. The
    // copy still names the gun: for gun 7 the key is "AdCount7".
    ads.prefIndex = 0;
    AddToKey("AdCount" + std::to_string(gun), 1);
    if (AdsManager::GunAdHandler) AdsManager::GunAdHandler(gun);
    if (AdsManager::btnDisable) AdsManager::btnDisable();
}

// Follows the pattern of GunByVideo but does not look at rewardedAdName, so a mode's ad counts
// even when the same ad pays a named reward.
void ModeUnlock(AdsManager& ads) {
    if (ads.modeIndex == 0 || !Holds(RewardTargets::modeSelectionOpen)) return;
    const int mode = ads.modeIndex;
    ads.modeIndex = 0;
    AddToKey("ModeAdCount" + std::to_string(mode), 1);
    if (AdsManager::ModeAdHandler) AdsManager::ModeAdHandler(mode);
}

void DailyReward() {
    if (!AdsManager::DailyRewardChk) return;
    // Lowered before the screen is looked for, so a request without a screen ends in the warning
    // and is not kept for a later ad.
    AdsManager::DailyRewardChk = false;
    if (RewardTargets::skipDailyTimer)
        RewardTargets::skipDailyTimer();
    else
        Logs().Warning("a daily reward was paid with no daily-reward screen to take it");
}

// The level's reward gun bought with an ad: the gun the marker left names.
void LevelRewardGun() {
    if (!AdsManager::isGunAd) return;
    AdsManager::isGunAd = false;
    // One marker is consumed per ad, and "PendingGun" goes first: with both set, weapon 15 is
    // granted and "PendingGun1" waits for the next gun ad.
    if (PlayerPrefs::HasKey("PendingGun")) {
        PlayerPrefs::SetInt("weapon15", 1);
        PlayerPrefs::SetInt(MenuKeys::AssaultEquipped, 15);
        PlayerPrefs::DeleteKey("PendingGun");
    } else if (PlayerPrefs::HasKey("PendingGun1")) {
        PlayerPrefs::SetInt("weapon14", 1);
        PlayerPrefs::SetInt(MenuKeys::AssaultEquipped, 14);
        PlayerPrefs::DeleteKey("PendingGun1");
    }
    if (Holds(RewardTargets::weaponStoreOpen)) Call(RewardTargets::showStoreAssaultGuns);
}

// Each request below is spent before its pause, so a second reward arriving meanwhile cannot pay it again.
std::optional<Pause> LoadoutGift() {
    // The target hands out a pointer to the request itself, so the 0 written through it below
    // spends the request at its source.
    int* gift = RewardTargets::loadoutGift ? RewardTargets::loadoutGift() : nullptr;
    if (!gift || *gift < 1) return std::nullopt;
    // Only 1 adds a grenade; a value of 2 or more adds an injection.
    AddToKey(*gift == 1 ? MenuKeys::Grenade : MenuKeys::Injection, 1);
    *gift = 0;
    UpdateCurrency();
    return Pause{1.0f, AfterWait::Welcome};
}

// A pair of ads pays two gadgets: the first only counts.
bool SecondOfPair(std::string_view counter) {
    // From 0, the first ad makes the counter 1 and answers false; the second makes it 2, sets it
    // back to 0 and answers true. The progress is kept in PlayerPrefs, apart from the offer's
    // flags, which are cleared after each ad.
    AddToKey(counter, 1);
    if (PlayerPrefs::GetInt(counter) <= 1) return false;
    PlayerPrefs::SetInt(counter, 0);
    return true;
}

void ShowFreeReward(RewardTargets::FreeRewardsOffer& offer, const char* text) {
    // Set before the panel is called up, so the new text is already there when it opens.
    offer.rewardText = text;
    Call(RewardTargets::showFreeRewardPanel);
}

std::optional<Pause> FreeRewardsOffer() {
    RewardTargets::FreeRewardsOffer* offer = FreeRewards();
    if (!offer) return std::nullopt;
    std::optional<Pause> pause;
    // Explosives take precedence: with both flags up only the grenade counter moves, and the Clear
    // at the end drops the adrenaline request as well.
    if (offer->freeExplosive_G65) {
        if (SecondOfPair("nadeAddCount")) {
            ShowFreeReward(*offer, "2 Explosive-G65!");
            AddToKey(MenuKeys::Grenade, 2);
            UpdateCurrency();
            // In the menu Level() is null and only the stored amount changes; in a level the
            // weapons are initialised again and the text is updated, provided the player exists.
            if (GameManager* level = Level()) {
                if (level->fpsPlayer && level->fpsPlayer->PlayerWeaponsComponent)
                    level->fpsPlayer->PlayerWeaponsComponent->InitWeapons();
                if (level->fpsPlayer) level->UpdateText();
            }
            pause = Pause{1.0f, AfterWait::Welcome};
        }
    } else if (offer->freeAdrenaline_25) {
        if (SecondOfPair("adralineAddCount")) {
            ShowFreeReward(*offer, "2 Adrenaline-H25!");
            AddToKey(MenuKeys::Injection, 2);
            UpdateCurrency();
            if (Level()) Call(RewardTargets::useAdrenalineShot);
            pause = Pause{1.0f, AfterWait::Welcome};
        }
    }
    // Reached after the first ad of a pair too: the flag goes, the counter remembers the ad, and
    // the empty pause lets the dispatcher move straight on.
    offer->Clear();
    return pause;
}

// Gives no pause, and so costs no waiting time, in the menu, without a level manager or when the
// retry button was not pressed.
std::optional<Pause> Revive() {
    GameManager* level = Level();
    if (!level || !level->freeRetryButtonPressed) return std::nullopt;
    level->freeRetryButtonPressed = false;
    level->RevivePlayer();
    return Pause{1.0f, AfterWait::Welcome};
}

std::optional<Pause> FreeSecret() {
    GameManager* level = Level();
    if (!level || !level->freeSecretButtonPressed) return std::nullopt;
    level->freeSecretButtonPressed = false;
    level->SecretReward();
    return Pause{1.0f, AfterWait::Welcome};
}

std::optional<Pause> DoubleReward() {
    GameManager* level = Level();
    if (!level || !level->doubleRewardButtonPressed) return std::nullopt;
    level->doubleRewardButtonPressed = false;
    level->DoubleRewardByAd();
    // Waits twice as long as a revive or a secret, and then turns the sounds back on instead of
    // playing the welcome click.
    return Pause{2.0f, AfterWait::SoundsBack};
}

// The level road's guns: owned key, the class it is equipped in, and its card.
struct RoadGun {
    // Serves both as the reward name to match and as the PlayerPrefs key that marks the gun as
    // owned.
    std::string_view name;
    int gun;
    bool sniper;
    int card;
};
// Cards 0 to 8 appear once each, but not in gun order. A reward named "weapon23" sets that key to
// 1, writes 23 to the sniper slot and shows card 4.
constexpr std::array<RoadGun, 9> kRoadGuns = {{{"weapon4", 4, false, 2},
                                               {"weapon6", 6, false, 8},
                                               {"weapon7", 7, false, 0},
                                               {"weapon8", 8, false, 1},
                                               {"weapon9", 9, false, 3},
                                               {"weapon10", 10, false, 7},
                                               {"weapon22", 22, true, 6},
                                               {"weapon23", 23, true, 4},
                                               {"weapon24", 24, true, 5}}};

std::optional<Pause> RoadGunReward(std::string& name) {
    for (const RoadGun& gun : kRoadGuns) {
        if (name != gun.name) continue;
        PlayerPrefs::SetInt(gun.name, 1);
        PlayerPrefs::SetInt(gun.sniper ? MenuKeys::SniperEquipped : MenuKeys::AssaultEquipped, gun.gun);
        if (LevelRewardSystem* road = LevelRewardSystem::instance.get()) road->ShowClaimedGun(gun.name);
        if (RewardTargets::showRewardGunCard) RewardTargets::showRewardGunCard(gun.card);
        // The calls above take gun.name, a view of a literal in the table, so emptying the request
        // does not affect them.
        name.clear();
        return Pause{2.0f, AfterWait::SoundsBack};
    }
    return std::nullopt;
}

std::optional<Pause> FreeCurrency(std::string& name) {
    // The name decides here, not the offer's freeGold_12 and freeSP_8 flags, which the earlier
    // FreeRewardsOffer step has already cleared. The amount is paid even when no panel exists to
    // show it.
    const bool goldReward = name == "freeGold_12";
    if (!goldReward && name != "freeSP_8") return std::nullopt;
    RewardTargets::FreeRewardsOffer* offer = FreeRewards();
    if (offer) ShowFreeReward(*offer, goldReward ? "220 Gold!" : "100 Secret Points!");
    AddToKey(goldReward ? MenuKeys::Gold : MenuKeys::SecretPoints, goldReward ? 220 : 100);
    UpdateCurrency();
    if (AudioManager* sound = AudioManager::instance.get()) sound->YoureWelcomeClick();
    name.clear();
    if (offer) offer->Clear();
    return Pause{2.0f, AfterWait::SoundsAndMusicBack};
}

// A known name is spent and paused for even when its target is unset; an unknown one is left in
// place and gives no pause.
std::optional<Pause> LevelOffer(std::string& name) {
    if (name == "LevelStartRewardedGun") {
        name.clear();
        Call(RewardTargets::levelStartGun);
        return Pause{1.0f, AfterWait::SoundsBack};
    }
    static constexpr std::array<std::string_view, 3> kBoxes = {"LevelEndLuckyBox1", "LevelEndLuckyBox2",
                                                               "LevelEndLuckyBox3"};
    for (std::size_t box = 0; box < kBoxes.size(); ++box) {
        if (name != kBoxes[box]) continue;
        // The array counts from 0 and the target from 1: "LevelEndLuckyBox2" is found at index 1
        // and passed on as 2.
        if (RewardTargets::levelEndLuckyBox) RewardTargets::levelEndLuckyBox(static_cast<int>(box) + 1);
        name.clear();
        return Pause{1.0f, AfterWait::SoundsBack};
    }
    if (name == "UnlockCSM02AGun") {
        name.clear();
        Call(RewardTargets::returningPlayerGun);
        return Pause{1.0f, AfterWait::SoundsBack};
    }
    return std::nullopt;
}

// At most one named reward per ad; a name the game does not know stays as it is.
std::optional<Pause> NamedReward(AdsManager& ads) {
    if (ads.rewardedAdName.empty()) return std::nullopt;
    // The test is whether a pause came back, not how long it is, so the first group that knows the
    // name ends the search.
    if (auto pause = RoadGunReward(ads.rewardedAdName)) return pause;
    if (auto pause = FreeCurrency(ads.rewardedAdName)) return pause;
    return LevelOffer(ads.rewardedAdName);
}
}  // namespace

// The first four grants run without a pause; the six steps after them suspend only when one has
// paid. Each step reads its request when its turn comes, so one written during an earlier pause
// can still be granted in this run.
Routine AdsManager::Reward() {
    Logs().Info("rewarded ad paid" +
                (rewardedAdName.empty() ? std::string() : " for \"" + rewardedAdName + "\""));
    // Must stay ahead of NamedReward, which empties rewardedAdName: run after it, GunByVideo would
    // find no name and count a named ad toward a gun too.
    GunByVideo(*this);
    ModeUnlock(*this);
    DailyReward();
    LevelRewardGun();
    using Step = std::optional<Pause> (*)(AdsManager&);
    static constexpr std::array<Step, 6> kSteps = {
        [](AdsManager&) { return LoadoutGift(); },  [](AdsManager&) { return FreeRewardsOffer(); },
        [](AdsManager&) { return Revive(); },       [](AdsManager&) { return FreeSecret(); },
        [](AdsManager&) { return DoubleReward(); }, NamedReward};
    for (Step step : kSteps) {
        const std::optional<Pause> pause = step(*this);
        if (!pause) continue;
        // Pauses add up: a loadout gift and a revive paid by the same ad take 1 + 1 = 2 seconds of
        // game time.
        co_await WaitForSeconds(pause->seconds);
        PlayAfterWait(pause->then);
    }
    // Asked for again after the pauses, because the panel may have come or gone in the meantime.
    if (FreeRewards()) Call(RewardTargets::showAdsSeenCount);
}
