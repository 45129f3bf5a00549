#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Rigidbody;

namespace CoverStrike {

/// An enemy's grenade: lobbed at 45 degrees to land at a point, it goes off after its fuse.
class CS_Grenade : public Behaviour {
public:
    float throwForce = 100.0f;
    float timeTilExplode = 3.0f;
    /// The blast's template (may be empty: the grenade only disappears).
    std::string explosion;
    Ref<Rigidbody> _rb;

    /// Throws the grenade at `targetPos` and lights its fuse.
    void SetTarget(const Vector3& targetPos);
    void DetonateGrenade();

    void Awake() override;
    void OnDestroy() override;
    const MessageTable& Messages() const override;
};

}  // namespace CoverStrike
