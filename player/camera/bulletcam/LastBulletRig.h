#pragma once

class GameObject;
class Transform;

/// The greybox pieces of the last-bullet finish: the bullet with its camera rig, the player's figure
/// holding a model of each gun, and the blood of the kill.
namespace LastBulletRig {
inline constexpr const char* kBulletTemplate = "Last Bullet";
inline constexpr const char* kFigureName = "Player Figure";
inline constexpr const char* kBloodName = "Blood Splash";
/// Number of bullet skins ("equippedBullet" 0 to 3).
inline constexpr int kSkins = 4;

/// Registers the bullet's template.
void Register();
/// The figure, inactive, under a frozen body standing with the player (`player` is the player's body);
/// the level's `playerModelLastBullet` is the figure. Registers the bullet too.
GameObject& BuildFigure(Transform& player);
/// The blood effect of the kill, inactive, with its two effects.
GameObject& BuildBloodSplash();
}  // namespace LastBulletRig
