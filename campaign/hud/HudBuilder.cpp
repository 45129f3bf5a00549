// The campaign's fight HUD, laid out for a landscape phone: level, health and kills at the top left,
// bullets and gadgets at the top right, the pause button in the corner, alerts in the middle; the
// player's own HUD keeps the crosshair, the scopes and the touch controls.
#include <string>

#include "campaign/hud/AlertTimeout.h"
#include "campaign/screens/PanelBuild.h"
#include "campaign/screens/PanelParts.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/hud/HeadShotAnim.h"

namespace {
using PanelBuild::Call;
using PanelParts::Label;

const Color kBarBack(0.0f, 0.0f, 0.0f, 0.5f);
const Color kRoundButton(1.0f, 1.0f, 1.0f, 0.25f);
const Color kAlert(1.0f, 0.35f, 0.3f, 1.0f);

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins when a name occurs twice. The parent's own name is not tested, and null comes back
// when nothing matches.
GameObject* FindBelow(Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (GameObject* found = FindBelow(child.transform(), name)) return found;
    }
    return nullptr;
}

// A short label of `width` aligned `anchor` within it, at `offset` from the centre.
Text& Tag(GameObject& parent, const char* name, const std::string& text, int size, Vector2 offset,
          float width, TextAnchor anchor) {
    Text& label = Label(parent, name, text, size, offset, 40.0f);
    // The offset places the middle of this box, so the alignment decides where the text starts:
    // 260 wide at x -500 and aligned left, it starts at -630.
    label.GetComponent<RectTransform>()->sizeDelta = {width, 40.0f};
    label.SetAlignment(anchor);
    // Captions must not catch touches, or they would block the player's controls beneath.
    label.raycastTarget = false;
    return label;
}

void TopLeft(GameManager& manager, GameObject& play) {
    manager.currentLevelText =
        &Tag(play, "LevelText", "", 30, {-500.0f, 325.0f}, 260.0f, TextAnchor::MiddleLeft);
    // At 264 wide around x -498, the bar's left edge is -630, in line with the level text above.
    GameObject& back = PanelParts::Box(play, "HealthBarBack", kBarBack, {264.0f, 26.0f}, {-498.0f, 285.0f});
    GameObject& bar = GameObject::Create("HealthBar");
    bar.transform().SetParent(&back.transform(), false);
    bar.AddComponent<RectTransform>().Stretch();
    // The filled type draws only the part that fillAmount allows, from 0 to 1, so health changes
    // need no resizing: 0.5 shows half of the bar's 264 units.
    auto& fill = bar.AddComponent<Image>();
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetColor(Color(0.3f, 0.85f, 0.35f, 1.0f));
    fill.raycastTarget = false;
    manager.playerHealthFillImage = &fill;
    // Added after the bar under the same parent, so the number is drawn over the fill.
    manager.playerHealthText = &Tag(back, "HealthValue", "", 20, {}, 260.0f, TextAnchor::MiddleCenter);
    // The label is aligned right and the count left, so they meet: KILLS ends at -270 + 45 = -225
    // and the number starts at -170 - 50 = -220, and a longer number grows to the right only.
    Tag(play, "KillsLabel", "KILLS", 22, {-270.0f, 325.0f}, 90.0f, TextAnchor::MiddleRight);
    manager.killsText = &Tag(play, "KillsText", "", 30, {-170.0f, 325.0f}, 100.0f, TextAnchor::MiddleLeft);
    manager.hud.remainingTimeText =
        &Tag(play, "TimeText", "", 26, {-190.0f, 285.0f}, 260.0f, TextAnchor::MiddleLeft);
    manager.hud.remainingTimeText->gameObject().SetActive(false);
}

void TopRight(GameManager& manager, GameObject& play) {
    // The three rows here pair up the same way: the caption ends at 365 and its value starts at
    // 375.
    Tag(play, "AmmoLabel", "AMMO", 22, {300.0f, 325.0f}, 130.0f, TextAnchor::MiddleRight);
    manager.hud.bulletsCount =
        &Tag(play, "BulletsCount", "", 30, {435.0f, 325.0f}, 120.0f, TextAnchor::MiddleLeft);
    Tag(play, "GrenadeLabel", "GRENADES", 22, {300.0f, 290.0f}, 130.0f, TextAnchor::MiddleRight);
    manager.grenadeText = &Tag(play, "GrenadeText", "", 26, {435.0f, 290.0f}, 120.0f, TextAnchor::MiddleLeft);
    Tag(play, "AdrenalineLabel", "SHOTS", 22, {300.0f, 255.0f}, 130.0f, TextAnchor::MiddleRight);
    manager.adrenalineText =
        &Tag(play, "AdrenalineText", "", 26, {435.0f, 255.0f}, 120.0f, TextAnchor::MiddleLeft);
    PanelParts::Button(play, "PauseButton", "II", {600.0f, 318.0f}, Call(manager, &GameManager::_PauseButton),
                       {64.0f, 64.0f}, kRoundButton);
    PanelParts::Button(play, "SettingsButton", "SET", {525.0f, 318.0f},
                       Call(manager, &GameManager::_SettingButton), {64.0f, 64.0f}, kRoundButton);
    PanelParts::Button(play, "MedicKitButton", "+HP", {563.0f, 170.0f},
                       Call(manager, &GameManager::_MedicKitButton), {90.0f, 90.0f}, kRoundButton);
}

// Shown while the player stands by a dropped gun; its lit caption names the kind of gun lying there.
void PickupButton(GameManager& manager, GameObject& play) {
    // Its children are the captions alone, in the order the pickup lights them.
    GameObject& button =
        PanelParts::Box(play, "PickupButton", kRoundButton, {120.0f, 90.0f}, {470.0f, 60.0f});
    // Button is added to the box by hand, which brings no child object with it, so the captions
    // keep child indexes 0 to 4.
    auto& press = button.AddComponent<Button>();
    press.targetGraphic = button.GetComponent<Image>();
    press.onClick.AddListener(Call(manager, &GameManager::PickupNewGun));
    // The order sets the index: PISTOL becomes PickupIcon0 and HEAVY becomes PickupIcon4. All
    // captions share one place, so only one may be lit at a time.
    static const char* const kKinds[] = {"PISTOL", "RIFLE", "SHOTGUN", "SMG", "HEAVY"};
    int icon = 0;
    for (const char* kind : kKinds) {
        const std::string name = "PickupIcon" + std::to_string(icon++);
        Text& caption =
            Tag(button, name.c_str(), std::string("TAKE ") + kind, 20, {}, 120.0f, TextAnchor::MiddleCenter);
        caption.gameObject().SetActive(false);
    }
    button.SetActive(false);
    manager.AssaultPickupBtn = &button;
}

GameObject& Alert(GameObject& play, const char* name, const char* text, Vector2 offset) {
    Text& label = Label(play, name, text, 36, offset);
    label.SetColor(kAlert);
    label.raycastTarget = false;
    label.gameObject().AddComponent<AlertTimeout>();
    label.gameObject().SetActive(false);
    return label.gameObject();
}

// A kill badge grows in when shown, holds a second, shrinks away and hides itself.
GameObject& Badge(GameObject& play, const char* name, const char* text, Vector2 offset) {
    Text& label = Label(play, name, text, 40, offset);
    label.raycastTarget = false;
    GameObject& badge = label.gameObject();
    // Switched off before HeadShotAnim is added, so the component joins an inactive object and
    // nothing plays while the HUD is built.
    badge.SetActive(false);
    badge.AddComponent<HeadShotAnim>();
    return badge;
}

void Middle(GameManager& manager, GameObject& play) {
    Text& empty = Label(play, "OutOfBullets", "OUT OF BULLETS", 40, {0.0f, -70.0f});
    empty.SetColor(kAlert);
    empty.raycastTarget = false;
    // No AlertTimeout here, unlike the two alerts below: once shown, the text stays until code
    // switches it off.
    empty.gameObject().SetActive(false);
    manager.hud.outOfBulletsImage = &empty.gameObject();
    manager.hud.alertTextNade = &Alert(play, "NoGrenadeAlert", "NO GRENADES LEFT", {0.0f, 110.0f});
    manager.hud.alertTextAdrenaline =
        &Alert(play, "NoAdrenalineAlert", "NO ADRENALINE SHOTS LEFT", {0.0f, 110.0f});
    manager.headShotAnim = &Badge(play, "HeadShotBadge", "HEAD SHOT", {0.0f, 200.0f});
    manager.tripleKillAnim = &Badge(play, "TripleKillBadge", "TRIPLE KILL", {0.0f, 150.0f});
    // Only the sniper mode gets a map; elsewhere hud.miniMap is not set here, and code using it
    // must accept an empty reference.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER) {
        GameObject& map = PanelParts::Box(play, "MiniMap", kBarBack, {130.0f, 130.0f}, {-560.0f, 170.0f});
        Tag(map, "Caption", "MAP", 20, {}, 120.0f, TextAnchor::MiddleCenter);
        manager.hud.miniMap = &map;
    }
}

// Both panels hang from the canvas and not from the play panel, so hiding gamePlayPanel leaves
// them alone; being added after it, they also draw over it.
void Tutorials(GameManager& manager, GameObject& canvas) {
    GameObject& adrenaline = PanelParts::Panel(canvas, "AdrenalineTutorial", PanelBuild::kShade);
    Label(adrenaline, "Hint", "Low on health: take an adrenaline shot (+HP)", 34, {0.0f, 60.0f});
    PanelParts::Button(adrenaline, "TutorialCloseButton", "OK", {0.0f, -80.0f},
                       Call(manager, &GameManager::HideAdrenalineTutorial));
    manager.adrenalineTutorialPanel = &adrenaline;
    GameObject& bullet = PanelParts::Panel(canvas, "BulletTutorialPanel", PanelBuild::kShade);
    Label(bullet, "Hint", "Tap to steer the last bullet", 34, {0.0f, 60.0f});
    PanelParts::Button(bullet, "BulletTutorialCloseButton", "OK", {0.0f, -80.0f},
                       Call(manager, &GameManager::CloseBulletTutorial));
    manager.hud.bulletTutorialPanel = &bullet;
}

// The player's HUD keeps the crosshair, the scopes and the touch controls; its own health and bullet
// texts give way to the campaign's.
void AdoptPlayerHud(GameManager& manager, GameObject& playerHud) {
    Transform& root = playerHud.transform();
    // Switched off rather than destroyed, so anything still holding these texts finds them valid.
    for (const char* duplicate : {"HealthText", "HealthTextShadow", "AmmoText", "AmmoTextShadow"})
        if (GameObject* text = FindBelow(root, duplicate)) text->SetActive(false);
    if (manager.fpsPlayer) manager.fpsPlayer->showHealth = false;
    if (GameObject* cross = FindBelow(root, "Crosshair")) {
        manager.crossHair = cross->GetComponent<Image>();
        manager.hud.cursorImage = cross;
    }
    // A name that is not found stores null, which Show later skips.
    manager.hud.scopeImage_1 = FindBelow(root, "Scope1");
    manager.hud.scopeImage_2 = FindBelow(root, "Scope2");
    // The search for Fire starts below the touch controls, so an object of the same name elsewhere
    // in the HUD is not taken.
    if (GameObject* controls = FindBelow(root, "Touch Controls"))
        manager.hud.rightFireButton = FindBelow(controls->transform(), "Fire");
}
}  // namespace

void PanelBuild::Hud(GameManager& manager, GameObject* playerHud) {
    GameObject& canvas = PanelParts::CreateCanvas("Campaign HUD", 2);
    // This is the canvas ModeCanvas returns outside the cover mode; the cover mode's
    // fpsUICanvasPanel1 is not set here.
    manager.fpsUICanvasPanel = &canvas;
    // No picture of its own, so touches reach the player's controls beneath.
    GameObject& play = GameObject::Create("GamePlayPanel");
    // With false the panel keeps its local placement instead of being adjusted to hold its world
    // position.
    play.transform().SetParent(&canvas.transform(), false);
    play.AddComponent<RectTransform>().Stretch();
    manager.gamePlayPanel = &play;
    TopLeft(manager, play);
    TopRight(manager, play);
    Middle(manager, play);
    PickupButton(manager, play);
    Tutorials(manager, canvas);
    // Without a player HUD the crosshair, scope and fire button fields stay as they were.
    if (playerHud) AdoptPlayerHud(manager, *playerHud);
}
