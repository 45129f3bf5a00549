#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectOverlapWatcher.h"

class Text;

/// The reward bar's needle: it sweeps over the multiplier zones, the labels show the level's gold and
/// secret points at the zone under it, and a claim stops it and pays the shown amounts after a
/// rewarded ad watched to the end.
class RewardSystem : public Behaviour, public RectOverlapHandler {
public:
    static Ref<RewardSystem> _instacne;

    Ref<Text> rewardToShowGold;
    Ref<Text> rewardToShowSP;
    /// What moves the needle; disabled, the needle stops.
    Ref<Behaviour> handAnim;
    int tempGold = 2;
    int tempSP = 2;

    void Start() override;
    void OnDestroy() override;
    void OnRectEnter(RectTransform& zone) override;

    /// The claim button: stops the needle and asks for the rewarded ad.
    void GetTheReward();
    /// Pays the amounts the labels show.
    void RewardImplementation();

private:
    void StopNeedle();
};
