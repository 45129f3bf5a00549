#pragma once
#include "platform/core/Behaviour.h"

namespace CoverStrike {

/// An enemy's visible bullet: flies straight along its forward direction and goes after its life time.
/// It hits nothing (whether a shot lands is the enemy's own line). Pooled: each hand-out lives anew.
class CS_Bullet : public Behaviour {
public:
    float speed = 1000.0f;
    float maxLifeTime = 3.0f;

    void SetTimeToDestroy();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;
};

}  // namespace CoverStrike
