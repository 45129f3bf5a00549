#pragma once

class GameObject;

/// Makes the player rig the cover mode's: the rig's body is carried between covers by a navigation agent
/// and the cover player, the HUD drops the move stick (the player does not walk by hand) and gains the
/// reload circle, and every gun tells the cover player when it reloads.
namespace CoverRig {
/// `rig` is a freshly made "Player Rig"; false (nothing changed) when it has no player body.
bool AddTo(GameObject& rig);
}  // namespace CoverRig
