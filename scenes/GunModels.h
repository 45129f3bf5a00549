#pragma once

class GameObject;
class Transform;
struct GunData;

/// Builds the view model of a gun from primitives under `parent`: a silhouette and colour of its class
/// (pistol, rifle, shotgun, sniper rifle, melee weapon, grenade), sized by its numbers (a longer barrel for
/// a longer range, a taller magazine for a bigger clip), the muzzle along the parent's +z. Answers the
/// model's root, whose children are the parts.
GameObject& BuildGunModel(const GunData& gun, Transform& parent);
