#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FPSPlayer;
class Transform;

/// Drink lying in the level: it eases the player's thirst and restores a little health.
class DrinkPickup : public Behaviour {
public:
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;
    bool removeOnUse = true;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;
    int thirstToRemove = 25;
    int healthToRestore = 5;
    Ref<FPSPlayer> FPSPlayerComponent;

    /// Used only while the player feels thirst.
    void PickUpItem();

    void Start() override;
};
