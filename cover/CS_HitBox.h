#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "player/weapons/hits/CS_HitBox.h"

namespace CoverStrike {

class CS_Enemy;

/// A body part of a cover-mode enemy (tagged "HitBox"), through which shots and blasts hurt it. A part
/// with a multiplier above 1 is a head.
class CS_HitBox : public ::CS_HitBox {
public:
    Ref<CS_Enemy> _enemy;
    int damageMultiplyer = 1;
    AudioClipRef headShot;
    /// The head's sound and badge have played.
    bool once = false;

    void Damage(float damage) override;
};

}  // namespace CoverStrike
