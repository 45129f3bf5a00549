#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;

namespace CombatAI {

/// A soldier's footsteps: the walk and sprint animations call `EnemyFootstep` on each step. Once a
/// campaign level has ended the soldier walks on in silence for good.
class EnemyFootsteps : public Behaviour {
public:
    /// The source added at start (placed, quiet).
    Ref<AudioSource> source;
    /// The step sounds, one drawn at random per step; none plays nothing.
    std::vector<AudioClipRef> footsteps;

    void Start() override;
    /// One step of the walk or sprint animation.
    void EnemyFootstep();
    const MessageTable& Messages() const override;
};

}  // namespace CombatAI
