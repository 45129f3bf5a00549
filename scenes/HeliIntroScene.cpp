// The helicopter intro of a first Assault level, built in the intro's own frame: the soldier lands at
// the origin, where the player starts, and the helicopter comes in over the level toward him (along -z).
#include "campaign/cutscenes/BarrelCutScene.h"
#include "campaign/cutscenes/DetectCollision.h"
#include "campaign/cutscenes/Fade.h"
#include "campaign/cutscenes/SceneAnimations.h"
#include "campaign/intros/IntroPieces.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/SceneStart.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "scenes/IntroScenes.h"

namespace {
const Color kOlive(0.3f, 0.36f, 0.22f, 1.0f);
const Color kDarkOlive(0.2f, 0.24f, 0.15f, 1.0f);
const Color kGlass(0.45f, 0.6f, 0.7f, 1.0f);
const Color kMetal(0.15f, 0.15f, 0.16f, 1.0f);
const Color kSkin(0.85f, 0.68f, 0.55f, 1.0f);
const Color kPlayerUniform(0.22f, 0.3f, 0.42f, 1.0f);
const Color kEnemyUniform(0.55f, 0.45f, 0.3f, 1.0f);
const Color kBarrelRed(0.7f, 0.15f, 0.1f, 1.0f);
const Color kSky(0.56f, 0.7f, 0.86f, 1.0f);

// How the soldier rides: his hands this far below the hang point, held by a stiff, damped rope.
constexpr float kRopeLength = 5.0f;
// Height of the hands above the soldier's root at his soles. The rope's anchor, RopeHold's hands
// and the drop to the hang start all use it, so the three move together when it changes.
constexpr float kHandsHeight = 2.1f;
// A spring this stiff with a damper this small pulls him back quickly once the rope is stretched
// past kRopeLength, and takes some of the bounce out.
constexpr float kRopeSpring = 300.0f;
constexpr float kRopeDamper = 12.0f;
constexpr float kSoldierDrag = 0.4f;
// The player's layer: the barrel of the comrade's cut-scene stands on it.
constexpr int kBarrelLayer = 11;

// Hangs a coloured primitive on a joint. The size goes in as local scale, which children would
// inherit, so hang further parts on an Empty and not on a Part. Position, turn and size are all in
// the parent's frame.
GameObject& Part(GameObject& parent, const char* name, PrimitiveType shape, const Color& color,
                 const Vector3& at, const Vector3& size, const Vector3& turn = Vector3::zero) {
    GameObject& part = CreatePrimitiveObject(shape, color, name);
    part.transform().SetParent(&parent.transform(), false);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalRotation(Quaternion::Euler(turn));
    part.transform().SetLocalScale(size);
    return part;
}

// An unscaled node for joints, groups and markers. `at` is a local position, so a world position
// may be passed only while the parent sits unturned at the origin.
GameObject& Empty(GameObject& parent, const char* name, const Vector3& at) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(at);
    return object;
}

// Looks the name up before asking for the clip, so a sound that was never authored gives null and
// the scene is still built.
AudioClipRef ClipIfAuthored(std::string_view name) {
    return AudioClips::Find(name) ? AudioClips::Get(name) : nullptr;
}

// A greybox body with the joints the intro animators turn (Hips, Spine, Head, arms, legs).
void Body(GameObject& root, const Color& uniform) {
    // The root is at the soles: the hips stand at 1.0, the leg joints 0.1 lower at 0.9, and each
    // 0.9 long trouser hangs from its joint down to 0.
    GameObject& hips = Empty(root, "Hips", {0.0f, 1.0f, 0.0f});
    Part(hips, "Pelvis", PrimitiveType::Box, kMetal, Vector3::zero, {0.4f, 0.2f, 0.25f});
    GameObject& spine = Empty(hips, "Spine", {0.0f, 0.1f, 0.0f});
    Part(spine, "Chest", PrimitiveType::Box, uniform, {0.0f, 0.3f, 0.0f}, {0.45f, 0.6f, 0.28f});
    GameObject& head = Empty(spine, "Head", {0.0f, 0.7f, 0.0f});
    Part(head, "Face", PrimitiveType::Box, kSkin, {0.0f, 0.05f, 0.0f}, {0.22f, 0.26f, 0.24f});
    Part(head, "Helmet", PrimitiveType::Box, kDarkOlive, {0.0f, 0.2f, 0.0f}, {0.27f, 0.1f, 0.29f});
    // Each joint sits at the top of its limb and the box is centred half a length below it, so
    // turning the joint swings the arm from the shoulder. The joint names form paths such as
    // Hips/Spine/RightArm, which BuildCamp looks up, so renaming one breaks that lookup.
    for (const auto& [name, x] : {std::pair{"LeftArm", -0.3f}, std::pair{"RightArm", 0.3f}}) {
        GameObject& arm = Empty(spine, name, {x, 0.55f, 0.0f});
        Part(arm, "Sleeve", PrimitiveType::Box, uniform, {0.0f, -0.25f, 0.0f}, {0.13f, 0.5f, 0.13f});
    }
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        GameObject& leg = Empty(hips, name, {x, -0.1f, 0.0f});
        Part(leg, "Trouser", PrimitiveType::Box, kMetal, {0.0f, -0.45f, 0.0f}, {0.16f, 0.9f, 0.16f});
    }
}

// What the later builders need from the finished helicopter. The pointers own nothing: they refer
// to objects and components in the scene's tree and are good for as long as that tree lives.
struct Helicopter {
    GameObject* root;
    Fade* fade;
    Transform* hangPoint;
    Transform* hangStart;
};

// Builds the helicopter under the scene and returns the points the soldier hangs from. Its nose is
// modelled along +z, so the half turn about y points it down -z toward the landing place. The Fade
// leaves here with just its sound; BuildSoldier and BuildHeliScene fill in the rest.
Helicopter BuildHelicopter(GameObject& scene, SceneStart& start) {
    GameObject& heli = Empty(scene, "Helicopter", {0.0f, 15.0f, 46.0f});
    heli.transform().SetLocalRotation(Quaternion::Euler(8.0f, 180.0f, 0.0f));
    Part(heli, "Cabin", PrimitiveType::Box, kOlive, Vector3::zero, {2.2f, 1.9f, 4.4f});
    Part(heli, "Cockpit", PrimitiveType::Box, kGlass, {0.0f, 0.2f, 2.4f}, {1.8f, 1.3f, 0.8f});
    GameObject& boom = Empty(heli, "Tail Boom", {0.0f, 0.4f, -2.2f});
    Part(boom, "Boom", PrimitiveType::Box, kOlive, {0.0f, 0.0f, -2.0f}, {0.45f, 0.45f, 4.0f});
    Part(boom, "Fin", PrimitiveType::Box, kDarkOlive, {0.0f, 0.6f, -3.8f}, {0.12f, 1.2f, 0.7f});
    GameObject& tailRotor = Empty(boom, "Tail Rotor", {0.3f, 0.5f, -3.9f});
    Part(tailRotor, "Blade", PrimitiveType::Box, kMetal, Vector3::zero, {0.05f, 1.4f, 0.15f});
    GameObject& rotor = Empty(heli, "Main Rotor", {0.0f, 1.25f, 0.0f});
    Part(rotor, "Mast", PrimitiveType::Box, kMetal, {0.0f, -0.2f, 0.0f}, {0.2f, 0.4f, 0.2f});
    Part(rotor, "Blade A", PrimitiveType::Box, kMetal, Vector3::zero, {9.0f, 0.06f, 0.3f});
    Part(rotor, "Blade B", PrimitiveType::Box, kMetal, Vector3::zero, {0.3f, 0.06f, 9.0f});
    for (const auto& [name, x] : {std::pair{"Left Skid", -0.9f}, std::pair{"Right Skid", 0.9f}})
        Part(heli, name, PrimitiveType::Box, kMetal, {x, -1.2f, 0.0f}, {0.1f, 0.1f, 3.6f});
    GameObject& hang = Empty(heli, "Hang Point", {0.6f, -1.0f, 0.4f});
    // Rope length plus hand height below the hang point, 1.0 + 5.0 + 2.1 = 8.1 under the
    // helicopter's origin. A soldier whose root is put here has his hands about one rope length
    // from the hang point, so the rope starts almost taut and without a jerk.
    GameObject& hangStart = Empty(heli, "Hang Start", {0.6f, -1.0f - kRopeLength - kHandsHeight, 0.4f});
    heli.AddComponent<Animator>(AnimationAssets::Controller("intro/helicopter"));
    auto& sound = heli.AddComponent<AudioSource>();
    sound.SetClip(ClipIfAuthored("introHelicopter"));
    sound.SetLoop(true);
    auto& fade = heli.AddComponent<Fade>();
    fade.audioSource = &sound;
    heli.AddComponent<IntroFailsafe>().scene = &start;
    return {&heli, &fade, &hang.transform(), &hangStart.transform()};
}

// Needs the finished helicopter, because it reads the world positions of its hang points. Empty
// takes the hang start as a local position, which matches as long as the scene root is unturned at
// the origin while building.
GameObject& BuildSoldier(GameObject& scene, const Helicopter& heli) {
    GameObject& soldier = Empty(scene, "Intro Soldier", heli.hangStart->position());
    // A search by tag can now meet this soldier as well as the real player, so code that wants the
    // real one while the intro exists has to tell them apart some other way.
    soldier.tag = "Player";
    Body(soldier, kPlayerUniform);
    auto& capsule = soldier.AddComponent<CapsuleCollider>();
    // Centre 1.0 and height 2.0 span 0 to 2, from the soles to about the top of the helmet that
    // Body builds.
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    capsule.SetRadius(0.35f);
    capsule.SetHeight(2.0f);
    auto& animator = soldier.AddComponent<Animator>(AnimationAssets::Controller("intro/hanging-soldier"));
    // The rope holds once the hang gives him a body of his own.
    auto& rope = soldier.AddComponent<SpringJoint>();
    // Turned off before the anchors are set, since automatic configuration would replace the
    // connected anchor given below.
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetAnchor({0.0f, kHandsHeight, 0.0f});
    // The hang point's position is read once here, while the helicopter goes on to fly, so this is
    // just the starting value. RopeHold gets the live transform and the joint.
    rope.SetConnectedAnchor(heli.hangPoint->position());
    rope.spring = kRopeSpring;
    rope.damper = kRopeDamper;
    rope.maxDistance = kRopeLength;
    GameObject& line = CreatePrimitiveObject(PrimitiveType::Box, Color(0.55f, 0.45f, 0.3f, 1.0f), "Rope");
    // The rope model is a child of the scene, not of the soldier or helicopter, so it takes on
    // neither one's turn, yet it hides and shows with the intro.
    line.transform().SetParent(&scene.transform(), false);
    auto& hold = soldier.AddComponent<RopeHold>();
    hold.hangPoint = heli.hangPoint;
    hold.rope = &rope;
    hold.ropeModel = &line;
    hold.hands = {0.0f, kHandsHeight, 0.0f};
    heli.fade->_playerAnimator = &animator;
    heli.fade->_playerModel = &soldier;
    // Fade's player transform is the hang start on the helicopter, not the soldier's own
    // transform, so it travels with the helicopter.
    heli.fade->_playerTransform = heli.hangStart;
    heli.fade->_ropeModel = &line;
    return soldier;
}

// Makes a camera that is given the subject to look at and is left switched off. Cameras with a
// higher depth draw later, so the close-up at 12 covers the wide view at 10 if both are on.
GameObject& IntroCamera(GameObject& scene, const char* name, const Vector3& at, float depth,
                        GameObject& subject) {
    GameObject& holder = Empty(scene, name, at);
    auto& camera = holder.AddComponent<Camera>();
    camera.depth = depth;
    camera.backgroundColor = kSky;
    camera.farClipPlane = 400.0f;
    holder.AddComponent<IntroLookAt>().subject = &subject.transform();
    holder.SetActive(false);
    return holder;
}

// The black cover over the intro's first moment and its end.
Animator& BuildFadeOverlay(GameObject& scene) {
    // The overlay is opaque black from the start and sits under the scene root, so it appears
    // together with the intro. The animator is returned for BuildHeliScene to hand to Fade.
    GameObject& canvas = PanelParts::CreateCanvas("Intro Fade", 20);
    canvas.transform().SetParent(&scene.transform(), false);
    GameObject& overlay = PanelParts::Panel(canvas, "Fade Overlay", Color(0.0f, 0.0f, 0.0f, 1.0f), true);
    GameObject& cover = Empty(overlay, "Cover", {0.0f, 1.0f, 0.0f});
    auto& fadeCover = overlay.AddComponent<FadeCover>();
    fadeCover.image = overlay.GetComponent<Image>();
    fadeCover.cover = &cover.transform();
    return overlay.AddComponent<Animator>(AnimationAssets::Controller("intro/fade"));
}

// Makes one trigger volume on the soldier's way down. The role is both name and tag, and the tag
// is the one thing that tells a DetectCollision which zone it serves: the other fields are the
// same for all three zones, including the shared voice.
void Zone(GameObject& scene, const char* role, const Vector3& at, const Vector3& size, SceneStart& start,
          const Helicopter& heli, GameObject& soldier, GameObject& closeUp, AudioSource& voice) {
    GameObject& zone = Empty(scene, role, at);
    zone.tag = role;
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(size);
    // A trigger reports the soldier's entry without stopping him; a solid box would catch him in
    // the air.
    box.SetIsTrigger(true);
    auto& detect = zone.AddComponent<DetectCollision>();
    detect.audioSource = &voice;
    detect.landingSound = ClipIfAuthored("introLanding");
    detect._playerModel = &soldier;
    detect.closeUpCam = &closeUp;
    detect._fade = heli.fade;
    detect.scene = &start;
}

// The enemy camp the soldier drops beside: a sentry on his beat, one sitting by the barrels, one
// weighing a grenade, and the barrel a comrade shoots at.
void BuildCamp(GameObject& scene) {
    GameObject& camp = Empty(scene, "Intro Camp", {7.0f, 0.0f, 12.0f});
    GameObject& beat = Empty(camp, "Sentry Post", {-2.0f, 0.0f, -2.0f});
    GameObject& sentry = Empty(beat, "Sentry", Vector3::zero);
    Body(sentry, kEnemyUniform);
    sentry.AddComponent<Animator>(AnimationAssets::Controller("intro/scene-soldier"));
    // Sentry and sitter share one animator controller, and this flag is what sets them apart.
    sentry.AddComponent<SoldierScene>().isPatrol = true;
    GameObject& sitter = Empty(camp, "Sitting Soldier", {1.5f, 0.0f, 1.0f});
    sitter.transform().SetLocalRotation(Quaternion::Euler(0.0f, -120.0f, 0.0f));
    Body(sitter, kEnemyUniform);
    sitter.AddComponent<Animator>(AnimationAssets::Controller("intro/scene-soldier"));
    sitter.AddComponent<SoldierScene>().isPatrol = false;
    GameObject& thrower = Empty(camp, "Grenade Soldier", {-1.0f, 0.0f, 2.5f});
    thrower.transform().SetLocalRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
    Body(thrower, kEnemyUniform);
    // Body must have run on the thrower first, since the path is made of its joint names. The arm
    // joint is unscaled, so the grenade keeps its proportions, and at 0.55 below the shoulder it
    // sits just past the end of the 0.5 long sleeve.
    GameObject& nade = Part(thrower.transform().Find("Hips/Spine/RightArm")->gameObject(), "Hand Grenade",
                            PrimitiveType::Sphere, kDarkOlive, {0.0f, -0.55f, 0.0f}, {0.12f, 0.14f, 0.12f});
    nade.SetActive(false);
    thrower.AddComponent<Animator>(AnimationAssets::Controller("intro/nade-soldier"));
    thrower.AddComponent<NadeScene>().HandNade = &nade;

    GameObject& barrel = Part(camp, "Intro Barrel", PrimitiveType::Cylinder, kBarrelRed, {0.5f, 0.6f, -0.5f},
                              {0.7f, 0.6f, 0.7f});
    barrel.layer = kBarrelLayer;
    barrel.AddComponent<BoxCollider>();
    barrel.AddComponent<ExplosiveObject>().hitPoints = 20.0f;
    // A comrade on the ground backs away from the barrel as he shoots it.
    GameObject& comrade = Empty(camp, "Barrel Shooter", {-3.5f, 0.0f, -6.5f});
    // Aims from the muzzle's height to the barrel, both in the camp's frame: (0.5, 0.6, -0.5)
    // minus (-3.5, 1.3, -6.5) gives (4, -0.7, 6), a slight downward tilt. The literal repeats the
    // comrade's position and the muzzle's 1.3, so change them together.
    comrade.transform().SetLocalRotation(
        Quaternion::LookRotation(barrel.transform().localPosition() - Vector3(-3.5f, 1.3f, -6.5f)));
    Body(comrade, kPlayerUniform);
    comrade.AddComponent<MoveBackwards>();
    GameObject& muzzle = Empty(comrade, "Gun Muzzle", {0.0f, 1.3f, 0.0f});
    auto& shooter = muzzle.AddComponent<BarrelCutScene>();
    shooter.target = &barrel.transform();
    shooter.fireSnd = ClipIfAuthored("introGunner");
    // A mask with one bit, 1 << 11 = 2048, so it selects the barrel's layer and no other.
    shooter.layerMask = 1 << kBarrelLayer;
    // A steady hand at this range: his shots stay on the barrel.
    shooter.inaccuracy = 1.5f;
}
}  // namespace

// The order of the steps matters: the soldier needs the helicopter's hang points, the cameras need
// the soldier to look at, and the zones need all of these. The root is hidden before anything is
// added, so the parts wait in an inactive tree until SceneStart shows it.
GameObject& IntroScenes::BuildHeliScene(SceneStart& start) {
    GameObject& scene = GameObject::Create("Heli Scene");
    scene.SetActive(false);
    scene.AddComponent<IntroAnchor>();
    Helicopter heli = BuildHelicopter(scene, start);
    GameObject& soldier = BuildSoldier(scene, heli);
    GameObject& wide = IntroCamera(scene, "Intro Camera", {11.0f, 8.0f, -1.0f}, 10.0f, soldier);
    GameObject& closeUp = IntroCamera(scene, "Close Up Camera", {3.5f, 1.3f, 4.5f}, 12.0f, soldier);
    // With the wide camera and the overlay's animator Fade has its last references; the sound came
    // from BuildHelicopter and the soldier, hang start and rope from BuildSoldier.
    heli.fade->_camera = &wide;
    heli.fade->_animator = &BuildFadeOverlay(scene);
    auto& voice = scene.AddComponent<AudioSource>();
    // The zones are stacked along the descent. Swing spans heights 3 to 10 at z 12 to 16,
    // SwitchCam 1 to 4 and Dirt -0.6 to 1.4 around the landing place, so coming down he meets them
    // in this order, the last two overlapping between 1 and 1.4.
    Zone(scene, "Swing", {0.0f, 6.5f, 14.0f}, {14.0f, 7.0f, 4.0f}, start, heli, soldier, closeUp, voice);
    Zone(scene, "SwitchCam", {0.0f, 2.5f, 0.0f}, {16.0f, 3.0f, 18.0f}, start, heli, soldier, closeUp, voice);
    Zone(scene, "Dirt", {0.0f, 0.2f, 0.0f}, {18.0f, 1.6f, 20.0f}, start, heli, soldier, closeUp, voice);
    BuildCamp(scene);
    return scene;
}
