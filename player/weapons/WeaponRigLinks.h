#pragma once

class FPSPlayer;
class WeaponBehavior;

/// Connects a weapon of the rig to the parts it reads and drives: the trigger from the input, stance and
/// sprint from the motor, recoil into the look, and projectiles from the level's object pool, armed as arrows
/// or grenades. The rig calls it for the weapon it carries; the inventory calls it for each weapon it adds.
void LinkWeaponToRig(WeaponBehavior& weapon, FPSPlayer& player);
