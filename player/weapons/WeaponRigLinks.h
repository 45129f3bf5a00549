#pragma once

#include "player/weapons/WeaponBehaviorAim.h"

class Collider;
class FPSPlayer;
class WeaponBehavior;

/// What the aim ray makes of a soldier's hit box: a head where the part multiplies damage, alive while its
/// health has some left, on the part's team. A collider without a hit box is read by its tag and name.
AimTarget HitBoxAimTarget(const Collider& collider);

/// Connects a weapon of the rig to the parts it reads and drives: the trigger from the input, stance and
/// sprint from the motor, recoil into the look, and projectiles from the level's object pool, armed as arrows
/// or grenades. The rig calls it for the weapon it carries; the inventory calls it for each weapon it adds.
void LinkWeaponToRig(WeaponBehavior& weapon, FPSPlayer& player);
