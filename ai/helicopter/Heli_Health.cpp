/*
 * Wears the helicopter's health down and brings it down once. Damage subtracts until nothing is
 * left, and the hit after that runs Die, which sets `dead` before anything else. The static
 * `instance` follows the helicopter enabled last and is also emptied by the registered static
 * reset.
 */
#include "ai/helicopter/Heli_Health.h"

#include "ai/core/AIHooks.h"
#include "ai/helicopter/Destructible.h"
#include "campaign/levels/AssaultLevels.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Templates.h"

Ref<Heli_Health> Heli_Health::instance;

namespace {
const bool registered = (StaticReset::Register("Heli_Health", [] { Heli_Health::instance = nullptr; }), true);
}  // namespace

void Heli_Health::OnEnable() {
    instance = this;
}

void Heli_Health::OnDestroy() {
    // Only the current holder clears the entry, so an older helicopter destroyed late does not
    // wipe out a newer one.
    if (instance.get() == this) instance = nullptr;
}

// Health is tested before the subtraction: from 100, two hits of 50 leave 0 and the third one
// kills.
void Heli_Health::Damage(float damage) {
    if (dead) return;
    if (health <= 0.0f) {
        Die();
        return;
    }
    health -= damage;
}

void Heli_Health::DisableHeliSound() {
    if (auto* engine = GetComponent<AudioSource>()) engine->SetEnabled(false);
}

void Heli_Health::Die() {
    dead = true;
    Debug::Log("the enemy helicopter is shot down");
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::MULTIPLAYER)
        CombatAI::AIHooks::Call(CombatAI::AIHooks::countObjective, int(AssaultLevels::isDestroyChopper));
    // Played on the audio manager's source, because the helicopter's own components go with its
    // object below.
    if (AudioManager* sound = AudioManager::instance.get(); sound && sound->otherAudioSource && dieSound)
        sound->otherAudioSource->PlayOneShot(dieSound);
    if (!explosionEffect.empty())
        Instantiate(explosionEffect, transform().position(), transform().rotation());
    if (auto* tree = GetComponent<Destructible>())
        tree->Destroy();
    else
        Object::Destroy(&gameObject());
}
