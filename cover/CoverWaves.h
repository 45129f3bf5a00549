#pragma once

class GameObject;
struct Layout;

/// Builds a layout's cover-mode waves: the player's cover positions ("Cover 01"... tagged "Cover", one per
/// wave, in wave order) and the wave objects ("Wave 01"... tagged "Wave"), each with its spawner (off until
/// the player starts the wave), spawn places, destinations and the enemies' cover slots.
namespace CoverWaves {
void Build(const Layout& layout, GameObject& root);
/// The tags the cover player looks for.
const char* WaveTag();
const char* CoverTag();
}  // namespace CoverWaves
