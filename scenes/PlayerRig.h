#pragma once

/// The player rig, built once for every gameplay scene: a container "Player Rig" holding the body
/// "FPS Player", the camera rig "FPS Camera" (its "Main Camera" carries the weapon root) and the HUD
/// canvas "Player HUD". The player dissolves the container when it starts. Also the ragdoll left where
/// the player falls in a bot match.
namespace PlayerRig {
inline constexpr const char* kTemplate = "Player Rig";
inline constexpr const char* kRagdollTemplate = "PlayerRagdoll";
/// Player layers: the body, and the ragdoll (which the body never touches).
inline constexpr int kPlayerLayer = 11;
/// The team of the player's registered target (the first side of a team match).
inline constexpr int kPlayerTeam = 1;
inline constexpr int kRagdollLayer = 12;
void Register();
}  // namespace PlayerRig
