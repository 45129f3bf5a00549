#pragma once

class FPSPlayer;
class GameObject;
class Ironsights;
class PlayerWeapons;

/// The weapons of the player rig: every slot of the inventory in slot order under the weapon pivot
/// (empty hands, then each weapon of data/guns.json in the slot above its index, with its tuning and its
/// greybox model), and the pickup template a dropped gun leaves.
namespace PlayerRigWeapons {
inline constexpr const char* kDroppedGunTemplate = "Dropped Gun";
/// Builds the slots under `pivot` into `weapons`; the grenade (the last slot) is the off-hand grenade.
void Build(GameObject& pivot, PlayerWeapons& weapons);
/// Links every weapon of the inventory to the player's input, motor, look and the level's pool, and the
/// inventory's switches to the view model (the dip while switching, the weapon drawn).
void Link(PlayerWeapons& weapons, FPSPlayer& player, Ironsights& sights);
void Register();
}  // namespace PlayerRigWeapons
