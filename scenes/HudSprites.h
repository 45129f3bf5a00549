#pragma once

/// The HUD's drawn sprites ("crosshair", "crosshair-use", "hitmarker", and the lucky
/// boxes' "reward-sp", "reward-gold" and "reward-gun"), made in code and registered with
/// the sprite library; registering again replaces them.
namespace HudSprites {
void Register();
}
