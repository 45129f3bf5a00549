/*
 * Sets a deadline on the game clock when enabled or restarted, and hands the object back to the
 * shot pool once a frame's check finds it passed.
 */
#include "ai/guns/ShotLifetime.h"

#include "ai/guns/AIShotPool.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace CombatAI {

const MessageTable& ShotLifetime::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Retire", &ShotLifetime::Retire)});
    return table;
}

void ShotLifetime::OnEnable() {
    retireAt = Time::timeAsDouble + double(lifetime);
}

// Call this after enabling, since OnEnable overwrites the deadline.
void ShotLifetime::Restart(float seconds) {
    retireAt = Time::timeAsDouble + double(seconds);
}

void ShotLifetime::Update() {
    if (Time::timeAsDouble >= retireAt) Retire();
}

void ShotLifetime::Retire() {
    AIShotPool::Release(gameObject());
}

}  // namespace CombatAI
