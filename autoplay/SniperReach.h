#pragma once
#include "autoplay/VirtualPad.h"
#include "platform/math/Vector3.h"

class FPSPlayer;

/// A sniper whose mark stands past the reach of the rifle in his hands steps toward it across his
/// lookout until it is within reach, never over the lookout's edge.
namespace SniperReach {
/// Whether a mark `distance` metres from the eye lies beyond what the weapon in hand reaches.
bool OutOfReach(const FPSPlayer& player, float distance);
/// Whether the ground a step ahead of the player along `heading` lies no lower than a safe step down.
bool GroundAhead(const FPSPlayer& player, const Vector3& heading);
/// Walks the player (looking along `forward`) toward `mark`, `distance` metres off, while it is out of
/// reach and the ground ahead holds.
void StepToward(const FPSPlayer& player, const Vector3& mark, float distance, const Vector3& forward,
                VirtualPad& pad);
}  // namespace SniperReach
