#pragma once
#include <functional>
#include <string>

/// The screens outside the ad layer that a paid rewarded ad reaches through the reward dispatcher. Each
/// is set by its screen while it is up (or wired by the program); an unset one is a screen that is not
/// there, and the dispatcher then skips the step that needs it.
struct RewardTargets {
    /// The free-rewards panel's requests (grenades and adrenaline shots by a pair of ads each; its free
    /// gold and secret points go by reward name) and the text of its reward panel.
    struct FreeRewardsOffer {
        bool freeExplosive_G65 = false;
        bool freeAdrenaline_25 = false;
        bool freeGold_12 = false;
        bool freeSP_8 = false;
        std::string rewardText;
        /// Every request off (the dispatcher does this whatever it paid).
        void Clear() { freeExplosive_G65 = freeAdrenaline_25 = freeGold_12 = freeSP_8 = false; }
    };

    /// The weapon store is open; and its switch to the assault guns with the ad offers hidden.
    static std::function<bool()> weaponStoreOpen;
    static std::function<void()> showStoreAssaultGuns;
    /// The menu's mode selection is open.
    static std::function<bool()> modeSelectionOpen;
    /// The daily-reward screen skips its wait.
    static std::function<void()> skipDailyTimer;
    /// The loadout screen's gift request (1: a grenade, 2: an adrenaline shot, 0: none), or null.
    static std::function<int*()> loadoutGift;
    /// The free-rewards panel's requests, or null; its reward panel and its seen-ads counters.
    static std::function<FreeRewardsOffer*()> freeRewards;
    static std::function<void()> showFreeRewardPanel;
    static std::function<void()> showAdsSeenCount;
    /// The currency read-outs roll to the store's new amounts.
    static std::function<void()> updateCurrency;
    /// In a level: the adrenaline shot button (used at once when the player is hurt).
    static std::function<void()> useAdrenalineShot;
    /// The level road's claimed gun, card `card` (0 to 8): the complete panel gives way to the claimed
    /// gun (the road itself shows the gun's display through `LevelRewardSystem::ShowClaimedGun`).
    static std::function<void(int card)> showRewardGunCard;
    /// The level-start gun offer's gun, lucky box `box` (1 to 3) of the level's end, and the returning
    /// player's gun offer.
    static std::function<void()> levelStartGun;
    static std::function<void(int box)> levelEndLuckyBox;
    static std::function<void()> returningPlayerGun;

    /// Every target unset.
    static void Reset();
};
