#pragma once
#include <vector>

#include "ai/senses/SoundClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CombatAI {

/// An agent's voice: when it is hurt, dies, spots an enemy, is pinned down, takes cover or reloads it
/// may call out, each call with its own chance and weighted clips. One call at a time.
class SoundScript : public Behaviour {
public:
    bool audioEnabled = true;
    /// The agent's voice source (its own, unless set).
    Ref<AudioSource> audioSource;
    float oddsToPlayDamagedAudio = 0.5f;
    std::vector<SoundClip> damagedAudio;
    float oddsToPlayDeathAudio = 0.5f;
    std::vector<SoundClip> deathAudio;
    float oddsToPlaySpottedTargetAudio = 0.5f;
    std::vector<SoundClip> spottedTargetAudio;
    float oddsToPlaySuppressedAudio = 0.5f;
    std::vector<SoundClip> suppressedAudio;
    float oddsToPlayCoverAudio = 0.5f;
    std::vector<SoundClip> coverAudio;
    float oddsToPlayReloadAudio = 0.5f;
    std::vector<SoundClip> reloadAudio;

    void Awake() override;

    /// With chance `odds`, plays one of `audios` by weight unless the voice is already speaking.
    void PlayAClip(const std::vector<SoundClip>& audios, float odds);
    void PlayDamagedAudio() { PlayAClip(damagedAudio, oddsToPlayDamagedAudio); }
    void PlayDeathAudio() { PlayAClip(deathAudio, oddsToPlayDeathAudio); }
    void PlaySpottedAudio() { PlayAClip(spottedTargetAudio, oddsToPlaySpottedTargetAudio); }
    void PlaySuppressedAudio() { PlayAClip(suppressedAudio, oddsToPlaySuppressedAudio); }
    void PlayCoverAudio() { PlayAClip(coverAudio, oddsToPlayCoverAudio); }
    void PlayReloadAudio() { PlayAClip(reloadAudio, oddsToPlayReloadAudio); }
    /// Message "OnAIDeath": the death call.
    void OnAIDeath() { PlayDeathAudio(); }

    const MessageTable& Messages() const override;
};

}  // namespace CombatAI
