/*
 * Gives the soldier its own audio source at start and plays a random clip from it for each step
 * message the animations send. Steps that arrive before `Start` has run find no source and are
 * ignored.
 */
#include "ai/extras/EnemyFootsteps.h"

#include "ai/extras/ExtrasHooks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"

namespace CombatAI {

void EnemyFootsteps::Start() {
    AudioSource& added = gameObject().AddComponent<AudioSource>();
    added.playOnAwake = false;
    added.SetVolume(0.3f);
    added.spatialBlend = 0.6f;
    added.minDistance = 1.0f;
    added.maxDistance = 300.0f;
    source = &added;
}

void EnemyFootsteps::EnemyFootstep() {
    if (!source) return;
    if (SceneManager::GetActiveScene().name == "Game" && ExtrasHooks::CampaignLevelEnded()) {
        // Nothing here raises the volume again, which is what makes the silence last.
        source->SetVolume(0.0f);
        return;
    }
    // Keeps the draw below valid: four clips give indices 0 to 3, while an empty list has none to
    // give.
    if (footsteps.empty()) return;
    const AudioClipRef& clip =
        footsteps[static_cast<std::size_t>(Random::Range(0, static_cast<int>(footsteps.size())))];
    if (clip) source->PlayOneShot(clip);
}

const MessageTable& EnemyFootsteps::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("EnemyFootstep", &EnemyFootsteps::EnemyFootstep)});
    return table;
}

}  // namespace CombatAI
