#pragma once

class GameObject;

/// The on-screen sticks and buttons of the player's HUD, laid out for the chosen mode as a phone shows
/// them: movement on the left (the variable joystick, or a fixed stick in Sniper and the cover mode), look
/// and the action buttons on the right.
namespace PlayerControls {
/// Adds the group "Touch Controls" under the HUD canvas for LevelSelectionNew::modeSelection.
void Build(GameObject& canvas);
}  // namespace PlayerControls
