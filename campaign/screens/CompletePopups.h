#pragma once
#include <optional>
#include <string>

#include "campaign/screens/LevelEndHooks.h"

/// Which pop-ups a level-complete screen may raise, read from the store: the first unseen, unowned gun
/// of the mode's class the player can afford, and the modes the player has newly reached.
class GameManager;
class GameObject;

namespace CompletePopups {
struct GunOffer {
    int gun = 0;
    std::string name;
};

/// The first gun (0 to 18 in Assault and the cover mode, 19 to 24 in Sniper) whose pop-up was not seen,
/// not owned, and within the player's "gold" and "secretPoints"; none in other modes.
std::optional<GunOffer> FindGunOffer(int mode);
/// Row 1: the mode the running mode leads to (Sniper after Assault level 5, the cover mode after
/// Sniper level 6), when its pop-up and its opening are still to come.
CompletePopup LeadsToMode(int mode);
/// Rows 2 to 4: the first bot match the profile level has reached and the player has not played.
CompletePopup BotMatchReached();
/// The store key that marks a mode's pop-up shown, and the key that opens the mode in the menu.
const char* PopupKey(CompletePopup mode);
const char* OpenKey(CompletePopup mode);

/// The one pop-up the screen shows: a later one covers an earlier one (bot match over the next mode
/// over the gun).
CompletePopup Shown(bool gunOffered, CompletePopup leadsTo, CompletePopup botMatch);
/// Puts the menu's pop-up on the screen's pop-up panel `shade`: its shows label the screen's try
/// buttons and set the road their press takes in the menu.
void WireMenuPopup(GameManager& manager, GameObject& shade);
}  // namespace CompletePopups
