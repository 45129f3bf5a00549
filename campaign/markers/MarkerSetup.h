#pragma once

class GameObject;
class MarkerHudManager;
class Transform;

/// The greybox set-up of the enemy markers: the scene's manager and each enemy's marker.
namespace MarkerSetup {
/// Height of the marker over an enemy's feet.
inline constexpr float kOverHead = 2.2f;
/// The scene's marker manager ("Marker Hud"), drawing for `player`.
MarkerHudManager& BuildManager(Transform* player);
/// Puts a marker (red diamond, arrow, distance) over an enemy soldier.
void MarkEnemy(GameObject& soldier);
}  // namespace MarkerSetup
