#pragma once

/// The HUD's drawn sprites ("crosshair", "crosshair-use", "hitmarker"), made in code and registered with
/// the sprite library; registering again replaces them.
namespace HudSprites {
void Register();
}
