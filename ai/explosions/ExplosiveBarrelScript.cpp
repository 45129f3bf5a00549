/*
 * Takes hits as messages sent by name, wears the barrel's health down and swaps the barrel for its
 * explosion. Both damage messages end in `Damage`, while `Detonate` can also be sent directly and
 * ignores health.
 */
#include "ai/explosions/ExplosiveBarrelScript.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Templates.h"

namespace CombatAI {

const MessageTable& ExplosiveBarrelScript::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("Damage", &ExplosiveBarrelScript::Damage),
         MessageEntry::Of("SingleHitBoxDamage", &ExplosiveBarrelScript::SingleHitBoxDamage),
         MessageEntry::Of("Detonate", &ExplosiveBarrelScript::Detonate)});
    return table;
}

void ExplosiveBarrelScript::Damage(float d) {
    health -= d;
    // Health 0 is not yet below zero: the next hit sets it off.
    if (health < 0.0f) Detonate();
}

void ExplosiveBarrelScript::Detonate() {
    if (exploded) return;
    // Set before anything is made, so a further hit on the same barrel cannot start a second
    // explosion.
    exploded = true;
    if (!explosion.empty()) Instantiate(explosion, transform().position(), transform().rotation());
    Destroy(gameObject());
}

}  // namespace CombatAI
