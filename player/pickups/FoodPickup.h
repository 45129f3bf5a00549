#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FPSPlayer;
class Transform;

/// Food lying in the level: it eases the player's hunger and restores a little health.
class FoodPickup : public Behaviour {
public:
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;
    bool removeOnUse = true;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;
    int hungerToRemove = 25;
    int healthToRestore = 5;
    Ref<FPSPlayer> FPSPlayerComponent;

    /// Used only while the player feels hunger.
    void PickUpItem();

    void Start() override;
};
