#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

/// The level road on the level-complete screen: how far the player has come in the mode, the levels
/// left to the segment's gun and, when a segment has just been finished, that gun's card, claimed by
/// a rewarded ad (the reward dispatcher pays it and calls ShowClaimedGun).
class LevelRewardSystem : public Behaviour {
public:
    static Ref<LevelRewardSystem> instance;

    std::vector<Ref<GameObject>> assaultLevel, assaultParents, assaultGun;
    std::vector<Ref<GameObject>> coverLevel, coverParents, coverGun;
    std::vector<Ref<GameObject>> sniperLevel, sniperParents, sniperGun;
    /// The claimed-gun displays, in the road guns' display order.
    std::vector<Ref<GameObject>> Gun;
    Ref<GameObject> GunsRewardParent;
    /// What stands in place of the complete panel while a claimed gun is shown.
    Ref<GameObject> rewardGunObject;
    Ref<GameObject> gunAlreadyOwnedPanel;
    Ref<Text> remainingLevelsText;

    static constexpr std::string_view kLevelsLeft = " Levels Left For Ultimate Gun Reward";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Lays the road out for the current mode.
    void SetUpRoad();
    /// A road gun card's claim: the rewarded ad for that gun, when one is loaded.
    void WatchVideo(const std::string& adName);
    /// The gun-card view of a paid road gun: the cards hidden, its display shown.
    void ShowClaimedGun(std::string_view name);
};
