/*
 * Assembles a playable greybox scene in code, from box primitives and empty objects. The AI
 * controller comes first, then the surroundings, pickups and object pool, then the player rig. The
 * manager is built last because it is linked to the FPSPlayer found inside the rig and to HUD
 * elements made just before it. The chosen mode decides which manager type is created; the HUD is
 * the same for both. Registering only hands the build function to the scene manager.
 */
#include "scenes/TestLevel.h"

#include "ai/core/ControllerScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponPickup.h"
#include "player/weapons/hits/BreakableObject.h"
#include "scenes/LevelPool.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevelPickups.h"

namespace {
// Half the side of the square floor and also the distance of the wall centres: the floor spans -20
// to 20, and walls 0.4 m thick have their inner faces at 19.8.
constexpr float kHalfSize = 20.0f;
constexpr float kWallHeight = 3.0f;
constexpr int kBreakablesLayer = 1;

GameObject& Block(const char* name, const Vector3& position, const Vector3& size, const Color& color) {
    auto& block = CreatePrimitiveObject(PrimitiveType::Box, color, name);
    block.transform().SetPosition(position);
    block.transform().SetLocalScale(size);
    block.AddComponent<BoxCollider>();
    return block;
}

void BuildGeometry() {
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetLocalRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);

    // Each surface its own impact and mark: earth underfoot, stone walls, wooden and metal crates.
    Block("Floor", {0.0f, -0.1f, 0.0f}, {2 * kHalfSize, 0.2f, 2 * kHalfSize}, Color(0.42f, 0.45f, 0.4f, 1.0f))
        .tag = "Dirt";
    const Color wall(0.72f, 0.7f, 0.64f, 1.0f);
    const float y = kWallHeight / 2.0f;
    Block("Wall North", {0.0f, y, kHalfSize}, {2 * kHalfSize, kWallHeight, 0.4f}, wall).tag = "Stone";
    Block("Wall South", {0.0f, y, -kHalfSize}, {2 * kHalfSize, kWallHeight, 0.4f}, wall).tag = "Stone";
    Block("Wall East", {kHalfSize, y, 0.0f}, {0.4f, kWallHeight, 2 * kHalfSize}, wall).tag = "Stone";
    Block("Wall West", {-kHalfSize, y, 0.0f}, {0.4f, kWallHeight, 2 * kHalfSize}, wall).tag = "Stone";
    Block("Crate A", {-3.0f, 0.6f, -2.0f}, {1.2f, 1.2f, 1.2f}, Color(0.78f, 0.52f, 0.22f, 1.0f)).tag = "Wood";
    Block("Crate B", {2.5f, 0.75f, 3.0f}, {1.5f, 1.5f, 1.5f}, Color(0.25f, 0.45f, 0.75f, 1.0f)).tag = "Metal";
    Block("Crate C", {6.0f, 1.0f, -4.0f}, {2.0f, 2.0f, 2.0f}, Color(0.7f, 0.25f, 0.25f, 1.0f)).tag = "Metal";
    Block("Barrier", {-7.0f, 0.5f, 6.0f}, {4.0f, 1.0f, 0.6f}, Color(0.3f, 0.6f, 0.35f, 1.0f)).tag = "Stone";
}

// A wooden target the player's shots wear down (on the breakables' layer), ahead of the spawn point.
void BuildTarget() {
    // The centre height of 0.8 is half the board's 1.6 m, so it stands on the floor; z = -4 is 8 m
    // in front of the spawn point at z = -12.
    auto& target = Block(TestLevel::kTargetName, TestLevel::kTargetPosition, {1.0f, 1.6f, 0.3f},
                         Color(0.85f, 0.78f, 0.6f, 1.0f));
    target.tag = "Wood";
    target.layer = kBreakablesLayer;
    target.AddComponent<BreakableObject>();
}

// Grenades to throw on a first visit: the store holds none until a level or the shop gives some.
void SeedGrenades() {
    // The presence of the key counts, not its value: a stored 0 is left alone, so grenades that
    // were used up are not refilled here.
    if (!PlayerPrefs::HasKey("Grenade")) PlayerPrefs::SetInt("Grenade", TestLevel::kSeededGrenades);
}

// A gun lying near the spawn point: walking into it shows the pickup button.
void BuildPickup() {
    auto& pickup = CreatePrimitiveObject(PrimitiveType::Box, Color(0.9f, 0.8f, 0.2f, 1.0f), "Rifle Pickup");
    pickup.tag = "Usable";
    pickup.transform().SetPosition({3.0f, 0.5f, -9.0f});
    pickup.transform().SetLocalScale({0.8f, 0.3f, 0.8f});
    pickup.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& weapon = pickup.AddComponent<WeaponPickup>();
    weapon.weaponNumber = 5;
    // Starts switched off, as the starter rifle's pickup does: the player's contact with the
    // trigger box is what enables it.
    weapon.SetEnabled(false);
}

// Both anchors are one point, which makes `size` the element's real size and `offset` its distance
// from that point of the parent. The pickup button's anchor (1, 0) and offset (-200, 200) place it
// 200 units left of and above the canvas's bottom right corner.
GameObject& UiElement(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset) {
    auto& element = GameObject::Create(name);
    element.transform().SetParent(&parent.transform(), false);
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return element;
}

// The manager's own HUD: health bar, pickup button (one icon per gun category), scope overlay,
// adrenaline tutorial.
struct ManagerHud {
    Ref<Image> healthFill;
    Ref<Text> healthText;
    Ref<GameObject> pickupButton;
    Ref<GameObject> scope;
    Ref<GameObject> tutorial;
};

// Builds the whole set whatever the mode. The scope overlay is linked only in a bot match and the
// tutorial only in the campaign; the one left over stays inactive.
ManagerHud BuildManagerHud() {
    auto& canvas = GameObject::Create("Manager HUD");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    ManagerHud hud;
    auto& bar = UiElement(canvas, "HealthBar", {0.0f, 0.0f}, {260.0f, 18.0f}, {170.0f, 90.0f});
    auto& fill = bar.AddComponent<Image>();
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetColor(Color::green);
    hud.healthFill = &fill;
    auto& value = UiElement(canvas, "HealthValue", {0.0f, 0.0f}, {120.0f, 30.0f}, {360.0f, 90.0f});
    hud.healthText = &value.AddComponent<Text>();
    auto& button = UiElement(canvas, "PickupButton", {1.0f, 0.0f}, {96.0f, 96.0f}, {-200.0f, 200.0f});
    button.AddComponent<Image>().SetColor(Color(0.1f, 0.1f, 0.1f, 0.6f));
    static const char* const kIcons[] = {"PickupIcon0", "PickupIcon1", "PickupIcon2", "PickupIcon3",
                                         "PickupIcon4"};
    // The icons are hidden one by one, so activating the button alone shows none of them. No links
    // to them are kept: they are reached as children of the button, by name.
    for (const char* icon : kIcons)
        UiElement(button, icon, {0.5f, 0.5f}, {64.0f, 64.0f}, {}).SetActive(false);
    button.SetActive(false);
    hud.pickupButton = &button;
    auto& scope = UiElement(canvas, "ScopeOverlay", {0.5f, 0.5f}, {0.0f, 0.0f}, {});
    scope.GetComponent<RectTransform>()->Stretch();
    scope.SetActive(false);
    hud.scope = &scope;
    auto& tutorial = UiElement(canvas, "AdrenalineTutorial", {0.5f, 0.5f}, {480.0f, 200.0f}, {});
    tutorial.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.8f));
    tutorial.SetActive(false);
    hud.tutorial = &tutorial;
    return hud;
}

// Both managers show the player's health the same way.
template <class Manager>
Manager& CreateManager(const char* name, FPSPlayer& player, const ManagerHud& hud) {
    // Works for any manager type that has these three members under these names; the compiler
    // checks that at each use. The links are set only after AddComponent has returned.
    auto& manager = GameObject::Create(name).AddComponent<Manager>();
    manager.fpsPlayer = &player;
    manager.playerHealthFillImage = hud.healthFill;
    manager.playerHealthText = hud.healthText;
    return manager;
}

void BuildManager(FPSPlayer& player) {
    const ManagerHud hud = BuildManagerHud();
    // The mode is read once, while the scene is built, so it has to be chosen before the level
    // loads. The early return keeps the level to a single manager.
    if (LevelSelectionNew::IsBotMatchMode()) {
        auto& manager = CreateManager<MultiPlayerManager>("MultiPlayerManager", player, hud);
        manager.MultiplayerPickupBtn = hud.pickupButton;
        manager.scopeOverlay = hud.scope;
        return;
    }
    auto& manager = CreateManager<GameManager>("GameManager", player, hud);
    manager.AssaultPickupBtn = hud.pickupButton;
    manager.adrenalineTutorialPanel = hud.tutorial;
}

}  // namespace

void TestLevel::Build() {
    // The controller first: targets register with it as they wake.
    GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
    BuildGeometry();
    BuildTarget();
    BuildPickup();
    TestLevelPickups::Add();
    SeedGrenades();
    LevelPool::Build();
    auto& spawn = GameObject::Create("Spawn Point");
    spawn.transform().SetPosition(kSpawnPoint);
    GameObject* rig =
        Instantiate(PlayerRig::kTemplate, spawn.transform().position(), spawn.transform().rotation());
    // Without a rig, or without an FPSPlayer in it, the level stands but has neither manager nor
    // HUD.
    if (!rig) return;
    if (auto* player = rig->GetComponentInChildren<FPSPlayer>()) BuildManager(*player);
}

void TestLevel::Register() {
    SceneManager::RegisterScene(kScene, Build);
}
