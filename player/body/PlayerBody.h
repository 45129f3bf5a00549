#pragma once

class GameObject;

/// The player's greybox third-person body: bones the body animator turns, box parts riding on them, and
/// a model of each weapon slot in the right hand (only the one in hand shows).
namespace PlayerBody {
inline constexpr const char* kName = "Player Body";
inline constexpr const char* kController = "player-body";
/// Builds the body at the scene root for a rig with `weaponSlots` weapon slots.
GameObject& Build(int weaponSlots);
}  // namespace PlayerBody
