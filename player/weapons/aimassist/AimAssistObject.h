#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// An enemy's assist zone: the collider on its object, which the weapon's assisted-aim ray looks for. It
/// is there only in Assault with automatic fire on, and only while the crosshair is not already on
/// something; in the other modes the zone removes itself.
class AimAssistObject : public Behaviour {
public:
    /// The zone that started last.
    static Ref<AimAssistObject> instance;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    void EnableCollider();
    void DisableCollider();

private:
    void SwitchCollider(bool on);
};
