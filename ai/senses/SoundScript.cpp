/*
 * Plays an agent's voice clips, one at a time: a request is dropped while the source is still
 * playing. A first draw decides whether to speak at all, a second picks the clip by weight.
 */
#include "ai/senses/SoundScript.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace CombatAI {

const MessageTable& SoundScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("OnAIDeath", &SoundScript::OnAIDeath)});
    return table;
}

void SoundScript::Awake() {
    // A source assigned beforehand is kept.
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void SoundScript::PlayAClip(const std::vector<SoundClip>& audios, float odds) {
    AudioSource* voice = audioSource.get();
    if (!audioEnabled || !voice || voice->isPlaying() || audios.empty()) return;
    // Odds of 0 never pass, since the draw is never below 0.
    if (Random::value() >= odds) return;
    const int total = TotalWeight(audios);
    // With no weight in total, there is no range to draw from.
    if (total <= 0) return;
    const int picked = PickWeightedClip(audios, Random::Range(0, total));
    if (picked < 0 || !audios[std::size_t(picked)].audioClip) return;
    voice->SetClip(audios[std::size_t(picked)].audioClip);
    voice->Play();
}

}  // namespace CombatAI
