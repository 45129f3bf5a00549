#pragma once
#include "platform/core/Behaviour.h"

namespace CoverStrike {

/// A cover slot of the enemies: a trigger that hands itself to the first enemy body part to reach it,
/// and then goes.
class CS_Cover : public Behaviour {
public:
    bool isHit = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace CoverStrike
