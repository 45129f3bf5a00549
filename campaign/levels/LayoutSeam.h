#pragma once
#include <functional>

class GameObject;
struct Scene;

/// How the campaign level gets the geometry of the one layout it keeps.
namespace LayoutSeam {
/// Builds layout `layout` (1 to the mode's layout count) of campaign `mode` under `root` in `scene`:
/// geometry, lights, the object tagged "PlayerSpawnPoint", the soldiers. False when it cannot.
using Builder = std::function<bool(Scene& scene, int mode, int layout, GameObject& root)>;
/// The builder "Game" uses; the "Game" scene's registration installs a greybox yard when none is set.
extern Builder buildLayout;
}  // namespace LayoutSeam
