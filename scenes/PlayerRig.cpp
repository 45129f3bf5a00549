/*
 * Assembles the player as one template: a physical body, a camera that carries the weapons, and
 * the HUD. Register hands over builder functions, and BuildRig runs the steps in an order that
 * matters: the body and the weapons must exist before they are linked to the player component, and
 * the HUD comes last because it stores its elements in that component. The ragdoll is a separate
 * template that the player refers to by name.
 */
#include "scenes/PlayerRig.h"

#include "ai/senses/TargetScript.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/effects/CameraSetup.h"
#include "player/effects/Footsteps.h"
#include "player/effects/PainFade.h"
#include "player/hud/HealthText.h"
#include "player/hud/LevelLoadFade.h"
#include "player/hud/MainMenu.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/motor/WorldRecenter.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "player/weapons/viewmodel/GunSway.h"
#include "scenes/HudSprites.h"
#include "scenes/PlayerControls.h"
#include "scenes/PlayerRigWeapons.h"

namespace {
// The body's origin is its middle, so it is placed at half this height, 1.0, which puts the feet
// at the rig's zero. The eye height below is measured from that same zero.
constexpr float kBodyHeight = 2.0f;
constexpr float kEyeHeight = 1.7f;

// Parents first and positions afterwards, so `localPosition` is an offset from the parent.
GameObject& Child(GameObject& parent, const char* name, const Vector3& localPosition = Vector3::zero) {
    auto& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// A HUD element anchored at `anchor` (0..1 of the screen), `size` pixels, centred on its anchor.
GameObject& HudElement(GameObject& canvas, const char* name, Vector2 anchor, Vector2 size,
                       Vector2 offset = {}) {
    auto& element = Child(canvas, name);
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return element;
}

// The colour goes to the text and also to HealthText, which has a colour field of its own. The two
// should agree, or the label could change colour once HealthText applies its value.
GameObject& HealthLabel(GameObject& canvas, const char* name, Vector2 offset, const Color& color) {
    // Wide enough for "Health : 100" on one line.
    auto& label = HudElement(canvas, name, {0.0f, 0.0f}, {320.0f, 48.0f}, offset);
    auto& text = label.AddComponent<Text>();
    text.SetText("100");
    text.SetFontSize(36);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetColor(color);
    label.AddComponent<HealthText>().textColor = color;
    return label;
}

// The clip and reserve of the weapon in hand, bottom right; the weapon finds the labels by name.
GameObject& AmmoLabel(GameObject& canvas, const char* name, Vector2 offset, const Color& color) {
    // Anchored at the bottom right corner, so offsets to the left are negative. The label starts
    // without text.
    auto& label = HudElement(canvas, name, {1.0f, 0.0f}, {260.0f, 48.0f}, offset);
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(32);
    text.SetAlignment(TextAnchor::MiddleRight);
    text.SetColor(color);
    return label;
}

// Builds a hidden full-screen tint with a zoom bar on it. The bar is handed back through `slider`,
// so the two scopes can fill different fields of the player.
GameObject& Scope(GameObject& canvas, const char* name, Ref<Scrollbar>& slider) {
    auto& scope = Child(canvas, name);
    scope.AddComponent<RectTransform>().Stretch();
    scope.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.55f));
    auto& bar = HudElement(scope, "ZoomScroller", {0.9f, 0.5f}, {24.0f, 300.0f});
    slider = &bar.AddComponent<Scrollbar>();
    scope.SetActive(false);
    return scope;
}

void BuildBody(GameObject& body) {
    body.tag = "Player";
    body.layer = PlayerRig::kPlayerLayer;
    body.transform().SetLocalPosition({0.0f, kBodyHeight / 2.0f, 0.0f});
    auto& rigidbody = body.AddComponent<Rigidbody>();
    // Keeps collisions from tipping the capsule over; turning is left to the scripts.
    rigidbody.SetFreezeRotation(true);
    rigidbody.SetMass(1.0f);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(kBodyHeight);
    // Two sources let two sounds play independently. Neither starts by itself.
    for (int i = 0; i < 2; ++i)
        body.AddComponent<AudioSource>().playOnAwake = false;
    body.AddComponent<InputControl>();
    body.AddComponent<FPSRigidBodyWalker>();
    body.AddComponent<Footsteps>();
    body.AddComponent<WorldRecenter>();
    // BuildRig fetches this component when it links the weapons, so it has to be on the body by
    // then.
    body.AddComponent<Ironsights>();
    // The registered target soldiers and bots fight; the player's side is team 1.
    body.AddComponent<CombatAI::TargetScript>().myTeamID = PlayerRig::kPlayerTeam;
}

// The camera rig and the weapons, held low to the right.
Ref<GameObject> BuildCamera(GameObject& rig) {
    // The camera rig is a child of the rig and not of the body, so moving the body does not carry
    // the camera along through the hierarchy.
    auto& cameraRig = Child(rig, "FPS Camera", {0.0f, kEyeHeight, 0.0f});
    cameraRig.AddComponent<SmoothMouseLook>();
    cameraRig.AddComponent<MainMenu>();
    auto& cameraObject = Child(cameraRig, "Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    // A short near distance keeps the weapons from being cut open, as they hang just half a unit
    // in front of the camera.
    camera.nearClipPlane = 0.05f;
    camera.backgroundColor = Color(0.55f, 0.68f, 0.82f, 1.0f);
    cameraObject.AddComponent<AudioListener>();
    cameraObject.AddComponent<CameraShake>();
    // The weapons are drawn by the main camera itself (no weapon camera), so the one-camera set-up.
    cameraObject.AddComponent<CameraSetup>().TwoCameraSetup = false;
    auto& control = cameraObject.AddComponent<CameraControl>();
    // The camera's senses make the shared target of the campaign's soldiers.
    cameraObject.AddComponent<CombatAI::TargetScript>();

    // Being a child of the camera, the weapons follow the view without further code.
    auto& weaponRoot = Child(cameraObject, "Weapon Root");
    auto& weapons = weaponRoot.AddComponent<PlayerWeapons>();
    WeaponEffectsRig::Build(weaponRoot);
    weaponRoot.AddComponent<GunSway>();
    auto& pivot = Child(weaponRoot, "Weapon Pivot", {0.25f, -0.25f, 0.5f});
    auto& pivotComponent = pivot.AddComponent<WeaponPivot>();
    // The weapons must be built before the lookup below, which asks the list for the first one.
    PlayerRigWeapons::Build(pivot, weapons);
    // The lookup may give null; then the current weapon and the pivot's child stay unset, and the
    // rest of the rig is still built.
    if (WeaponBehavior* first = weapons.WeaponAt(weapons.firstWeapon)) {
        weapons.CurrentWeaponBehaviorComponent = first;
        pivotComponent.childTransform = &first->transform();
    }
    control.weaponObj = &weaponRoot;
    return &weaponRoot;
}

// Fills the canvas from back to front and stores the handles in `player`, which must already
// exist. The touch controls come after the scopes, so the buttons stay above the scope tint, while
// the pain and loading covers lie over both.
void BuildHud(GameObject& rig, FPSPlayer& player) {
    // The sprites are registered before the elements that may use them are created.
    HudSprites::Register();
    auto& canvas = Child(rig, "Player HUD");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = 1;

    auto& crosshair = HudElement(canvas, "Crosshair", {0.5f, 0.5f}, {48.0f, 48.0f});
    crosshair.AddComponent<Image>().SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
    player.reticleObj = &crosshair;
    auto& hitmarker = HudElement(canvas, "HitMarker", {0.5f, 0.5f}, {48.0f, 48.0f});
    hitmarker.AddComponent<Image>();
    player.hitmarkerObj = &hitmarker;
    player.hitmarkerColor = Color(1.0f, 0.2f, 0.2f, 1.0f);

    // The shadow is created first so that the white text lies over it. It is offset by 2 to the
    // right and 2 down: (202, 138) against (200, 140). The ammo labels below use the same shift.
    player.healthUiObjShadow = &HealthLabel(canvas, "HealthTextShadow", {202.0f, 138.0f}, Color::black);
    player.healthUiObj = &HealthLabel(canvas, "HealthText", {200.0f, 140.0f}, Color::white);
    AmmoLabel(canvas, "AmmoTextShadow", {-158.0f, 138.0f}, Color::black);
    AmmoLabel(canvas, "AmmoText", {-160.0f, 140.0f}, Color::white);
    player.scope1 = &Scope(canvas, "Scope1", player.zoomScroller);
    player.scope2 = &Scope(canvas, "Scope2", player.zoomScroller2);
    PlayerControls::Build(canvas);

    auto& pain = Child(canvas, "PainFade");
    pain.AddComponent<RectTransform>().Stretch();
    pain.AddComponent<Image>().SetColor(Color(0.7f, 0.0f, 0.0f, 0.3f));
    pain.AddComponent<PainFade>();
    // Starts hidden, unlike the loading cover below, which stays active and so hides the view in
    // black from the start. `PainColor` repeats the colour of the image; change both together.
    pain.SetActive(false);
    player.painFadeObj = &pain;
    player.PainColor = Color(0.7f, 0.0f, 0.0f, 0.3f);

    auto& fade = Child(canvas, "LevelLoadFade");
    fade.AddComponent<RectTransform>().Stretch();
    fade.AddComponent<Image>().SetColor(Color::black);
    fade.AddComponent<LevelLoadFade>();
    player.levelLoadFadeObj = &fade;
}

// The player component is added after the camera branch, and Link then joins the weapon list, the
// player and the sights. Link receives dereferenced components, so a body without Ironsights or a
// weapon root without PlayerWeapons would break here.
GameObject& BuildRig() {
    auto& rig = GameObject::Create(PlayerRig::kTemplate);
    auto& body = Child(rig, "FPS Player");
    BuildBody(body);
    Ref<GameObject> weaponRoot = BuildCamera(rig);
    auto& player = body.AddComponent<FPSPlayer>();
    player.ragdollTemplate = PlayerRig::kRagdollTemplate;
    PlayerRigWeapons::Link(*weaponRoot->GetComponent<PlayerWeapons>(), player,
                           *body.GetComponent<Ironsights>());
    BuildHud(rig, player);
    return rig;
}

// A plain capsule stands in for the fallen body. It gets its own layer, apart from the player's,
// and a rigidbody whose rotation is not frozen, so it can topple.
GameObject& BuildRagdoll() {
    auto& ragdoll =
        CreatePrimitiveObject(PrimitiveType::Capsule, Color(0.35f, 0.4f, 0.3f, 1.0f), "Player Ragdoll");
    ragdoll.layer = PlayerRig::kRagdollLayer;
    ragdoll.AddComponent<CapsuleCollider>().SetRadius(0.4f);
    ragdoll.AddComponent<Rigidbody>();
    return ragdoll;
}
}  // namespace

// Passes the functions themselves, so no rig or ragdoll is built by this call. It has to run
// before something asks for the templates by name.
void PlayerRig::Register() {
    Templates::Register(kTemplate, BuildRig);
    Templates::Register(kRagdollTemplate, BuildRagdoll);
    PlayerRigWeapons::Register();
}
