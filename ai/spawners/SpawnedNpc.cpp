/*
 * Reports a soldier's departure to its spawner, from the death message or from destruction,
 * whichever comes first.
 */
#include "ai/spawners/SpawnedNpc.h"

#include "ai/HealthScript.h"
#include "ai/spawners/Spawner.h"
#include "platform/core/GameObject.h"

namespace CombatAI {

const MessageTable& SpawnedNpc::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("OnAIDeath", &SpawnedNpc::OnAIDeath)});
    return table;
}

void SpawnedNpc::Leave() {
    Spawner* owner = spawner.get();
    // Cleared before the call, so the destruction that follows a death reports nothing.
    spawner = nullptr;
    if (owner) owner->UnregisterSpawnedNPC(GetComponent<HealthScript>());
}

}  // namespace CombatAI
