#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Removes a dead character's body `bodyStayTime` after death, first letting go of what must outlive it
/// (the marks and arrows stuck to it, the gun it dropped).
class RemoveBody : public Behaviour {
public:
    float startTime = 0.0f;
    float bodyStayTime = 15.0f;
    /// The gun the character dropped, if it hangs under the body.
    Ref<GameObject> GunPickup;

    void OnEnable() override;
    void Update() override;

private:
    void ReleaseAttachments();
};
