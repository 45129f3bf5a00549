#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PlayerWeapons;
class Transform;
class WeaponBehavior;

/// Ammunition for one weapon of the inventory, lying in the level; used, it goes back to its pool.
class AmmoPickup : public Behaviour {
public:
    Ref<GameObject> weaponObj;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Transform> myTransform;
    /// The inventory slot of the weapon it feeds.
    int weaponNumber = 0;
    /// The pool the pickup returns to when used; 0: it is destroyed.
    int objectPoolIndex = 0;
    bool removeOnUse = true;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;
    int ammoToAdd = 30;

    /// Adds its ammunition unless the weapon's reserve is full.
    void PickUpItem();

    void Start() override;
};
