#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FPSPlayer;
class GameObject;
class Transform;

/// A health pack lying in the level.
class HealthPickup : public Behaviour {
public:
    Ref<Transform> myTransform;
    Ref<FPSPlayer> FPSPlayerComponent;
    float healthToAdd = 25.0f;
    bool removeOnUse = true;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;

    /// Heals the player unless his health is at its maximum; `user` is who used it.
    void PickUpItem(GameObject* user);

    void Start() override;
};
