#pragma once

class GameObject;
struct Layout;
struct LayoutFacts;
struct Scene;

/// Builds a campaign layout into a scene.
namespace LayoutBuilder {
/// The tag of the player's spawn point.
inline constexpr const char* kSpawnTag = "PlayerSpawnPoint";
/// The name of a layout's secret crate, the object the crate's reward trigger belongs on.
inline constexpr const char* kSecretCrate = "Secret Crate";

/// Loads layout `layout` of campaign `mode` from the authored data folder and builds it under `root`:
/// static colliders, rendered coloured shapes, the sun, lamps and fog, the spawn point (tagged
/// "PlayerSpawnPoint"), the secret crate where there is one, soldiers through the soldier templates, spawners
/// and waves, cover spots and links, and then the navigation mesh. False, with the loader's message logged,
/// when the layout cannot be loaded; nothing is built then.
bool BuildLayout(Scene& scene, int mode, int layout, GameObject& root);

/// Builds an already loaded layout under `root` (the same steps).
void Build(const Layout& layout, const LayoutFacts& facts, GameObject& root);
}  // namespace LayoutBuilder
