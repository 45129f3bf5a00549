#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

/// A dead enemy's gun: switched on by the enemy's death, it leaves the hand with a thud and the enemy's
/// fall, is thrown off with a small random push and clatters once when it first lands on the ground.
class DropWeapon : public Behaviour {
public:
    /// What counts as ground.
    int groundLayer = 1 << 0;
    AudioClipRef impactClip;
    AudioClipRef enemyDownClip;
    AudioClipRef fallDownClip;
    /// It has landed.
    bool isHit = false;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;
};
