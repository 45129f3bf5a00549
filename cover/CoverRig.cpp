/*
 * Fits a player rig for the cover mode. AddTo finds the body, adds the agent and the cover player,
 * then hangs the reloading ring, the touch controls and the kill camera on it, and last gives each
 * gun a callback that reports reloading. A missing HUD or missing controls leave those parts out
 * and do not fail the call.
 */
#include "cover/CoverRig.h"

#include <vector>

#include "cover/Player.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"

namespace CoverRig {

namespace {
constexpr float kAgentRadius = 0.4f;
constexpr float kArrivalDistance = 0.2f;

// Searches depth first and returns the first match, or null. A child's whole subtree is searched
// before its next sibling, so a deeper match there wins; the parent itself is not tested.
GameObject* FindBelow(Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (GameObject* found = FindBelow(child.transform(), name)) return found;
    }
    return nullptr;
}

// A ring in the middle of the screen while the gun reloads behind cover.
GameObject& ReloadingCircle(GameObject& hud) {
    GameObject& circle = GameObject::Create("Reloading Circle");
    circle.transform().SetParent(&hud.transform(), false);
    auto& rect = circle.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {120.0f, 120.0f};
    // The anchors are at the parent's centre, so this moves the ring 120 units down from it.
    rect.anchoredPosition = {0.0f, -120.0f};
    circle.AddComponent<Image>().SetColor(Color(1.0f, 1.0f, 1.0f, 0.35f));
    GameObject& label = GameObject::Create("Label");
    label.transform().SetParent(&circle.transform(), false);
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.SetText("RELOADING");
    text.SetFontSize(20);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color::white);
    text.raycastTarget = false;
    circle.SetActive(false);
    return circle;
}

GameObject& KillCamera(GameObject& rig) {
    GameObject& camera = GameObject::Create("Kill Camera");
    camera.transform().SetParent(&rig.transform(), false);
    // A higher depth draws later, so once switched on this camera covers those with a depth below
    // 5.
    camera.AddComponent<Camera>().depth = 5.0f;
    camera.SetActive(false);
    return camera;
}
}  // namespace

bool AddTo(GameObject& rig) {
    FPSPlayer* body = rig.GetComponentInChildren<FPSPlayer>(true);
    // Leaves before anything is added, so a rig without a body stays unchanged.
    if (!body) return false;
    GameObject& player = body->gameObject();
    auto& agent = player.AddComponent<NavMeshAgent>();
    agent.radius = kAgentRadius;
    agent.stoppingDistance = kArrivalDistance;
    // The cover player switches it on once the level's mesh is built.
    agent.SetEnabled(false);
    auto& cover = player.AddComponent<CoverStrike::Player>();
    if (GameObject* hud = FindBelow(rig.transform(), "Player HUD")) {
        cover.reloadingCircle = &ReloadingCircle(*hud);
        if (GameObject* controls = FindBelow(hud->transform(), "Touch Controls")) {
            cover.controls = controls;
            // Between covers the agent walks; at a cover the player only aims and fires.
            if (GameObject* move = FindBelow(controls->transform(), "Move Stick")) move->SetActive(false);
        }
    }
    cover.killCamera = &KillCamera(rig);
    std::vector<WeaponBehavior*> guns;
    rig.GetComponentsInChildren<WeaponBehavior>(guns, true);
    // The callbacks hold a Ref, not a bare pointer, so a gun that outlives the cover player
    // reports to nobody.
    const Ref<CoverStrike::Player> owner(&cover);
    for (WeaponBehavior* gun : guns)
        gun->coverReloadState = [owner](bool reloading) {
            if (CoverStrike::Player* p = owner.get()) p->SetReloading(reloading);
        };
    return true;
}

}  // namespace CoverRig
