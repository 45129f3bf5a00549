#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PlayerWeapons;
class Transform;
class WeaponBehavior;

/// A gun lying in the level (tagged "Usable"): standing on it shows the pickup button, whose handler calls
/// `PickUpItem`. An owned gun's pickup adds a clip; a new gun is owned and taken in hand, making room at
/// the carry limit. Dropped guns may be given a timed removal.
class WeaponPickup : public Behaviour {
public:
    /// The last pickup that started.
    static Ref<WeaponPickup> instance;
    /// The inventory's weapon object of this pickup, resolved at pickup time.
    Ref<GameObject> weaponObj;
    Ref<Transform> myTransform;
    /// The gun on this pickup (0..24); its inventory slot is one above.
    int weaponNumber = 0;
    /// The slot chosen to make room at the carry limit.
    int weaponToDrop = 0;
    /// The pickup disappears when used.
    bool removeOnUse = true;
    float removeTime = 30.0f;
    /// Start of the timed removal.
    float startTime = 0.0f;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;

    /// Gives the pickup's gun to the player; every failure inside is swallowed.
    void PickUpItem();
    /// The pickup goes (its pooled attachments freed) in the first frame `waitTime` seconds of game time
    /// from now have passed, whether or not it is switched off or hidden meanwhile.
    void DestroyWeapon(float waitTime);

    void Start() override;

private:
    void Consume();
    void MakeRoom(PlayerWeapons& inventory, WeaponBehavior& incoming);
};
