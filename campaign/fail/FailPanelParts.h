#pragma once

class GameManager;

/// The fail panel's revive offer and buttons as the fail road drives them: the offer's countdown (a
/// radial fill and the seconds left) whose close fails the level again, and the panel's restart and
/// revive buttons handed to the level's manager.
namespace FailPanelParts {
/// Fits them onto the fail panel already built for `manager` (nothing without one).
void Wire(GameManager& manager);
}  // namespace FailPanelParts
