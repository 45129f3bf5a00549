#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CombatAI {

class Spawner;

/// Put on each soldier a trickle spawner makes: tells that spawner when the soldier dies (or is
/// removed without dying), so a place frees up for the next one.
class SpawnedNpc : public Behaviour {
public:
    Ref<Spawner> spawner;

    const MessageTable& Messages() const override;
    void OnDestroy() override { Leave(); }
    /// The agent's death message.
    void OnAIDeath() { Leave(); }

private:
    void Leave();
};

}  // namespace CombatAI
