#pragma once
#include <string>

class GameManager;

/// What the gun rewards read of the level and the weapon table.
namespace GunRewardFacts {
/// The store name of gun `gun` (0 to 24), or "" for a gun the table lacks.
std::string GunName(int gun);
/// "You Have Successfully Unlocked <name> Gun."
std::string UnlockedText(int gun);
/// The running mode's current level from its current-level key.
int CurrentLevel();
/// The level-start offer of Assault level 4 keeps the game paused until its success panel closes.
bool PausesAfterStartOffer();
/// Gun `gun` is the player's: owned in the store, equipped for its class ("SniperEquipped" in Sniper).
void OwnAndEquip(int gun);
/// Switches the mode's HUD canvas (and outside the cover mode the marker HUD) off or on again.
void ShowHud(GameManager& manager, bool shown);
}  // namespace GunRewardFacts
