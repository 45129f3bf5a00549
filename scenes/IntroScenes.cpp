/*
 * Gathers what play needs under one inactive "Gameplay" group and builds the cut-scene objects
 * around it, so that SceneStart can hold play back while an intro runs. Build is the entry: it
 * moves the rig, the HUD panels and the start camera into the group, then adds the sniper targets,
 * the grenade fly-by, the night lighting and last the helicopter scene. The group and the
 * helicopter scene are both handed over hidden. The fly-by is reached through a global hook that
 * the soldiers' grenade code can call.
 */
#include "scenes/IntroScenes.h"

#include <array>
#include <string>

#include "ai/guns/GunHooks.h"
#include "campaign/GameManager.h"
#include "campaign/cutscenes/GrenadeCutScene.h"
#include "campaign/intros/NightLighting.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/SceneStart.h"
#include "campaign/screens/SniperStartZoom.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/weapons/OrvikObjectPool.h"

namespace {
// Cameras with a higher depth draw over lower ones. The start view at 5 lies under the helicopter
// intro's cameras at 10 and 12, and the fly-by at 30 covers them all.
constexpr float kStartCameraDepth = 5.0f;
constexpr float kFlyByDepth = 30.0f;

// Searches depth first, testing a child before its own children, and returns the first match or
// null. The parent itself is not tested, and neither is whether an object is active, so it also
// works inside the hidden gameplay group.
GameObject* FindBelow(Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (GameObject* found = FindBelow(child.transform(), name)) return found;
    }
    return nullptr;
}

// Keeps the object's local placement and ignores null, so callers can pass parts that were not
// built.
void Under(GameObject* object, GameObject& parent) {
    if (object) object->transform().SetParent(&parent.transform(), false);
}

// The rig's body is the player the pool's shells must not strike; named before the intro's soldier,
// who also answers to the player's tag, can be taken for him.
void TellThePoolThePlayer(GameObject* rig) {
    GameObject* pool = GameObject::Find("Object Pool");
    GameObject* body = rig ? FindBelow(rig->transform(), "FPS Player") : nullptr;
    if (!pool || !body) return;
    if (auto* rings = pool->GetComponent<OrvikObjectPool>())
        rings->FPSWalkerCapsule = body->GetComponent<Collider>();
}

// The sniper layouts' soldiers stand about here (x, z), at chest height over the ground.
constexpr std::array<std::array<float, 2>, 16> kSniperTargets = {{{-1.9f, 38.1f},
                                                                  {-1.8f, 43.5f},
                                                                  {0.2f, 44.5f},
                                                                  {2.3f, 41.4f},
                                                                  {2.9f, 45.3f},
                                                                  {1.4f, 38.2f},
                                                                  {-2.2f, 43.7f},
                                                                  {1.0f, 45.2f},
                                                                  {0.3f, 44.8f},
                                                                  {-2.2f, 38.1f},
                                                                  {3.0f, 46.5f},
                                                                  {2.9f, 48.6f},
                                                                  {0.6f, 46.1f},
                                                                  {-2.3f, 35.3f},
                                                                  {-0.2f, 45.2f},
                                                                  {1.4f, 47.0f}}};
constexpr float kChestHeight = 1.3f;
}  // namespace

// Fills the start camera's list in table order, so entry i is the object named i + 1. Reordering
// the table changes which point each index gives.
void IntroScenes::BuildSniperTargets(SniperStartZoom& startCamera, GameObject& gameplay) {
    auto& holder = GameObject::Create("Sniper Targets");
    holder.transform().SetParent(&gameplay.transform(), false);
    // Emptied first, so the list holds just this table's points, whatever was in it before.
    startCamera.targets.clear();
    for (std::size_t i = 0; i < kSniperTargets.size(); ++i) {
        auto& point = GameObject::Create("Sniper Target " + std::to_string(i + 1));
        point.transform().SetParent(&holder.transform(), false);
        // Set as a world position after parenting, so the table's x and z hold wherever the group
        // stands.
        point.transform().SetPosition({kSniperTargets[i][0], kChestHeight, kSniperTargets[i][1]});
        startCamera.targets.emplace_back(&point.transform());
    }
}

void IntroScenes::BuildGrenadeFlyBy(GameManager& manager, GameObject& gameplay, GameObject* playerHud) {
    GameObject& canvas = PanelParts::CreateCanvas("Grenade Cut Scene Canvas", 4);
    canvas.transform().SetParent(&gameplay.transform(), false);
    // Letterbox bars and a warning while the camera flies.
    GameObject& panel = PanelParts::Panel(canvas, "GrenadeCutScenePanel", Color(0.0f, 0.0f, 0.0f, 0.0f));
    for (const auto& [name, y] : {std::pair{"Top Bar", 320.0f}, std::pair{"Bottom Bar", -320.0f}}) {
        GameObject& bar = PanelParts::Panel(panel, name, Color(0.0f, 0.0f, 0.0f, 1.0f), true);
        auto& rect = *bar.GetComponent<RectTransform>();
        // The anchors stretch the bar across the panel at mid height. A width delta of 0 keeps the
        // full width, and 90 is the height, so the top bar at y 320 covers 275 to 365.
        rect.anchorMin = {0.0f, 0.5f};
        rect.anchorMax = {1.0f, 0.5f};
        rect.sizeDelta = {0.0f, 90.0f};
        rect.anchoredPosition = {0.0f, y};
    }
    PanelParts::Label(panel, "Warning", "GRENADE!", 56, {0.0f, -200.0f});

    auto& holder = GameObject::Create("Grenade Cut Scene");
    holder.transform().SetParent(&gameplay.transform(), false);
    auto& camera = holder.AddComponent<Camera>();
    camera.depth = kFlyByDepth;
    // Camera and cut-scene both start disabled, so the high depth does not cover play before a
    // grenade is taken.
    camera.SetEnabled(false);
    auto& flyBy = holder.AddComponent<GrenadeCutScene>();
    flyBy.SetEnabled(false);
    flyBy.speed = 12.0f;
    flyBy._fpsPlayer = manager.fpsPlayer;
    flyBy.grenadeCutScenePanel = &panel;
    if (playerHud) flyBy.crosshair = FindBelow(playerHud->transform(), "Crosshair");
    // The hook is global and can outlast this level, so it holds a Ref and checks it on each call.
    // Once the cut-scene is gone it answers false, and the grenade is not taken.
    CombatAI::GunHooks::startGrenadeCutScene = [cut = Ref<GrenadeCutScene>(&flyBy)](GameObject& grenade) {
        GrenadeCutScene* running = cut.get();
        return running && running->TakeGrenade(grenade);
    };
    GrenadeCutScene::ArmForThisLevel();
}

void IntroScenes::Build(const SceneParts& parts) {
    // Everything play needs waits in one group while an intro runs.
    auto& gameplay = GameObject::Create("Gameplay");
    // Hidden before anything moves in, so the objects placed under it become inactive with it.
    gameplay.SetActive(false);
    Under(parts.rig, gameplay);
    Under(parts.manager.fpsUICanvasPanel.get(), gameplay);
    // Moves the parent that holds the objectives panel, not the panel alone, so its sibling panels
    // wait as well. A panel without a parent stays where it is.
    if (GameObject* panel = parts.manager.ObjectivesPanel.get())
        if (Transform* panels = panel->transform().parent()) Under(&panels->gameObject(), gameplay);
    Under(&parts.startCamera.gameObject(), gameplay);
    TellThePoolThePlayer(parts.rig);
    parts.start.Gameplay = &gameplay;

    auto& startView = parts.startCamera.gameObject().AddComponent<Camera>();
    startView.depth = kStartCameraDepth;
    BuildSniperTargets(parts.startCamera, gameplay);
    BuildGrenadeFlyBy(parts.manager, gameplay, parts.playerHud);
    if (parts.start.Night) parts.start.Night->AddComponent<NightLighting>();
    parts.start.HeliScene = &BuildHeliScene(parts.start);
}
