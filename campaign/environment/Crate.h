#pragma once
#include "platform/core/Behaviour.h"

namespace Environment {

/// The secret crate: the player walking into it takes it away and finds the level's secret reward.
class Crate : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Environment
