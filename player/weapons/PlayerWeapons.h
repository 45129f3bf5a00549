#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/weapons/WeaponBehavior.h"

/// The weapon inventory on the weapon root. So far only the weapon in hand, which the player body reads;
/// switching, pickups and ammunition fill it in.
class PlayerWeapons : public Behaviour {
public:
    /// The weapon in hand.
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    /// A weapon switch is under way (no firing, no automatic reload).
    bool switching = false;

    // The grenade in hand and its throw, read and cleared by the weapon in hand.
    Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    /// A grenade is shown in hand before the throw.
    bool displayingGrenade = false;
    /// When the weapon last went into or out of its sprint pose.
    float sprintSwitchTime = 0.0f;
};
