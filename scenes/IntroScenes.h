#pragma once

class GameManager;
class GameObject;
class SceneStart;
class SniperStartZoom;

/// The intro and cut-scene objects of "Game": the gameplay group the intros hold back, the helicopter
/// intro of a first Assault level, the start camera's Sniper targets, the night's lighting and the
/// grenade fly-by.
namespace IntroScenes {
/// What the scene has built before the intros join it.
struct SceneParts {
    GameManager& manager;
    SceneStart& start;
    SniperStartZoom& startCamera;
    /// The player rig's root and its HUD, when the rig was built.
    GameObject* rig = nullptr;
    GameObject* playerHud = nullptr;
};

/// Builds every intro object and hands `start` its gameplay group and helicopter intro (both hidden
/// until `start` picks one as the scene wakes).
void Build(const SceneParts& parts);

/// The helicopter intro under a hidden "Heli Scene" root: the helicopter's run with the soldier on its
/// rope, the zones he passes, the cameras, the fade, and the small scene below (soldiers, a grenade in
/// hand, the door gunner's barrel). Returns the root.
GameObject& BuildHeliScene(SceneStart& start);
/// The grenade fly-by's camera and panel, handed the soldiers' first grenade.
void BuildGrenadeFlyBy(GameManager& manager, GameObject& gameplay, GameObject* playerHud);
/// One target point per Sniper level: where the level's soldiers stand, at chest height.
void BuildSniperTargets(SniperStartZoom& startCamera, GameObject& gameplay);
}  // namespace IntroScenes
