#pragma once

/// The kit's greybox characters and what they leave behind, as templates: each a nav-mesh walker on the
/// characters' layer with head, trunk and leg parts, a gun in the right hand and an animator.
namespace KitSceneCharacters {
/// A hostile soldier (faction 2): fights the player and the guards.
inline constexpr const char* kSoldier = "Kit Soldier";
/// A guard of the player's side (faction 1): fights the soldiers, never the player unless he attacks it.
inline constexpr const char* kGuard = "Kit Guard";
/// A raider (faction 3): fights everyone.
inline constexpr const char* kRaider = "Kit Raider";
/// The body a dead character leaves; removed after its stay.
inline constexpr const char* kDeadBody = "Kit Dead Body";
/// The rifle a dead character drops, a pickup of gun `kDroppedGunNumber`.
inline constexpr const char* kDroppedRifle = "Kit Dropped Rifle";
inline constexpr int kDroppedGunNumber = 5;
/// The characters' layer.
inline constexpr int kLayer = 13;
/// The eye stands this high above the feet (the character's origin).
inline constexpr float kEyeHeight = 1.6f;
/// Damage factor of the head part.
inline constexpr float kHeadMultiplier = 2.0f;
void Register();
}  // namespace KitSceneCharacters
