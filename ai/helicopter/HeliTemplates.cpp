/*
 * Builds the helicopter, its projectiles and its effects in code and registers each under a
 * template name. The names tie the parts together: the helicopter holds the names of its shots and
 * effects, Heli::Start fills the pool by them, and each projectile names the effects it leaves.
 * Register therefore has to run before Place, which creates the helicopter by name, and before any
 * Heli starts. The small helpers at the top only assemble shapes and empty points under a parent.
 */
#include "ai/helicopter/HeliTemplates.h"

#include "ai/helicopter/Destructible.h"
#include "ai/helicopter/Heli.h"
#include "ai/helicopter/HeliShotEffect.h"
#include "ai/helicopter/Heli_Bullet.h"
#include "ai/helicopter/Heli_Health.h"
#include "ai/senses/TargetScript.h"
#include "campaign/environment/SceneMovers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralAudio.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"

namespace {
const Color kHull{0.28f, 0.33f, 0.22f, 1.0f};
const Color kGlass{0.35f, 0.55f, 0.7f, 1.0f};
const Color kMetal{0.2f, 0.2f, 0.22f, 1.0f};
// The player's fallen body and the pooled shells and grenades lie on this layer.
constexpr int kLooseBodiesLayer = 12;
// Shots strike the world and the player, never what lies loose.
constexpr int kShotLayers = Physics::DefaultRaycastLayers & ~(1 << kLooseBodiesLayer);

// Position and size are given in the parent's space: parenting without keeping the world pose lets
// the values set afterwards count from the parent's origin.
GameObject& Part(GameObject& parent, PrimitiveType shape, const Color& color, const char* name,
                 const Vector3& at, const Vector3& size) {
    GameObject& part = CreatePrimitiveObject(shape, color, name);
    part.transform().SetParent(&parent.transform(), false);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    return part;
}

// An empty object that moves and turns with its parent, so a muzzle or aim point follows the hull
// without any code.
Transform& Point(GameObject& parent, const char* name, const Vector3& at) {
    GameObject& point = GameObject::Create(name);
    point.transform().SetParent(&parent.transform(), false);
    point.transform().SetLocalPosition(at);
    return point.transform();
}

void Rotor(GameObject& root, const char* name, const Vector3& at, const Vector3& blade, const Vector3& spin) {
    GameObject& hub = GameObject::Create(name);
    hub.transform().SetParent(&root.transform(), false);
    hub.transform().SetLocalPosition(at);
    hub.AddComponent<Environment::StaticRotation>().Rotation = spin;
    Part(hub, PrimitiveType::Box, kMetal, "Blade", Vector3::zero, blade);
    // Swapping width and depth lays the second blade across the first: the main rotor's 11 by 0.4
    // becomes 0.4 by 11.
    Part(hub, PrimitiveType::Box, kMetal, "Blade", Vector3::zero, Vector3(blade.z, blade.y, blade.x));
}

// Where it starts and hovers on each of its layouts: in front of the player's spawn, low enough to be
// seen climbing, then high over his head and ahead of him.
void PlaceByLayout(Heli& heli) {
    // Each start lies at height 3, below Heli's cruise height of 25, so the flight opens with a
    // climb of 22 units at 9 a second, about 2.4 seconds. The offsets are at least 27 high, which
    // keeps the hover above the climbing height unless the player stands lower than -2.
    heli.Level10Pos = {6.0f, 3.0f, 10.0f};
    heli.Level10Offset = {8.0f, 27.0f, 26.0f};
    heli.Level16Pos = {-6.0f, 3.0f, 8.0f};
    heli.Level16Offset = {-8.0f, 27.0f, 26.0f};
    heli.Level19Pos = {8.0f, 3.0f, 0.0f};
    heli.Level19Offset = {10.0f, 28.0f, 24.0f};
    heli.Level21Pos = {-8.0f, 3.0f, 10.0f};
    heli.Level21Offset = {-6.0f, 33.0f, 24.0f};
    heli.Level25Pos = {6.0f, 3.0f, 6.0f};
    heli.Level25Offset = {6.0f, 32.0f, 26.0f};
    heli.Level30Pos = {0.0f, 3.0f, 0.0f};
    heli.Level30Offset = {-10.0f, 28.0f, 26.0f};
    // Used when TakeLayoutPlace finds none of its layouts active.
    heli.offset = {0.0f, 28.0f, 26.0f};
}

GameObject& Helicopter() {
    GameObject& root = GameObject::Create(HeliTemplates::kHelicopter);
    // The hull's one collider is on the root, with the health the player's shots look for; a kinematic
    // body, as it is moved every step.
    root.AddComponent<BoxCollider>().SetSize({2.6f, 2.4f, 7.0f});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // These parts are for the eye only; hits are judged on the root's box. That box ends 3.5
    // behind the centre, while the tail boom runs back to 8.25.
    Part(root, PrimitiveType::Box, kHull, "Hull", Vector3::zero, {2.4f, 2.2f, 6.0f});
    Part(root, PrimitiveType::Box, kGlass, "Cockpit", {0.0f, 0.2f, 3.1f}, {2.0f, 1.5f, 1.2f});
    Part(root, PrimitiveType::Box, kHull, "Tail Boom", {0.0f, 0.4f, -5.5f}, {0.6f, 0.6f, 5.5f});
    Part(root, PrimitiveType::Box, kHull, "Tail Fin", {0.0f, 1.3f, -8.0f}, {0.2f, 1.8f, 1.0f});
    Part(root, PrimitiveType::Box, kMetal, "Skid Left", {-1.2f, -1.6f, 0.0f}, {0.15f, 0.15f, 5.0f});
    Part(root, PrimitiveType::Box, kMetal, "Skid Right", {1.2f, -1.6f, 0.0f}, {0.15f, 0.15f, 5.0f});
    Part(root, PrimitiveType::Box, kMetal, "Stub Wings", {0.0f, -0.4f, 0.8f}, {4.4f, 0.2f, 1.0f});
    Rotor(root, "Main Rotor", {0.0f, 1.5f, 0.0f}, {11.0f, 0.08f, 0.4f}, {0.0f, 31.0f, 0.0f});
    Rotor(root, "Tail Rotor", {0.3f, 1.0f, -8.0f}, {0.05f, 2.2f, 0.25f}, {29.0f, 0.0f, 0.0f});

    auto& heli = root.AddComponent<Heli>();
    heli.bulletObject = HeliTemplates::kBullet;
    heli.missileObject = HeliTemplates::kMissile;
    // Must name every effect the projectiles use: the pool makes rings only for names it was
    // given, and Take returns nothing for others. The explosion is left out because it is shown
    // once and then destroyed, not reused.
    heli.shotEffects = {HeliTemplates::kHitEffect, HeliTemplates::kMissEffect};
    // Launch points lie outside the hull's collider, so a shot does not begin inside it. The box
    // reaches 3.5 ahead and 1.3 to each side; the muzzle is at 3.9 ahead and the pods at 2.0 to
    // the side.
    heli.bulletSpawn = &Point(root, "Gun Muzzle", {0.0f, -1.3f, 3.9f});
    heli.missilesSpawn = {&Point(root, "Missile Pod Left", {-2.0f, -0.6f, 1.4f}),
                          &Point(root, "Missile Pod Right", {2.0f, -0.6f, 1.4f})};
    // The aiming ray uses the same layers as the projectiles in Projectile. If they differed,
    // something the shots ignore could block the aim, or the reverse. The player's layer, 11, has
    // to stay in the mask, since Fire shoots only when its ray strikes it.
    heli.layerMask = kShotLayers;
    PlaceByLayout(heli);

    auto& health = root.AddComponent<Heli_Health>();
    health.explosionEffect = HeliTemplates::kExplosion;
    health.dieSound = ProceduralAudio::Make({"helicopterDown", ClipKind::Shot, 1.4f, 70.0f, 0.9f});
    // Sits on the root, so destroying through it takes the rotors, launch points and hull
    // together.
    root.AddComponent<Destructible>();

    auto& engine = root.AddComponent<AudioSource>();
    engine.SetClip(ProceduralAudio::Make({"helicopterEngine", ClipKind::Ambience, 2.0f, 90.0f, 0.5f}));
    engine.SetLoop(true);
    // Fully positional sound. The hover offsets are at most about 42 units long, well within the
    // range of 150 set below.
    engine.spatialBlend = 1.0f;
    engine.maxDistance = 150.0f;

    // A target of the soldiers' side, so the registry (and whoever looks for enemies) knows it.
    auto& sighted = root.AddComponent<CombatAI::TargetScript>();
    sighted.myTeamID = HeliTemplates::kEnemyTeam;
    sighted.alliedTeamsIDs = {HeliTemplates::kEnemyTeam};
    sighted.enemyTeamsIDs = {1};
    // Aimed at and looked for at the middle of the hull.
    Transform& middle = Point(root, "Aim Point", Vector3::zero);
    sighted.myLOSTarget = &middle;
    sighted.targetObjectTransform = &middle;
    return root;
}

GameObject& Projectile(const char* name, const Color& color, const Vector3& size, float speed, float damage) {
    GameObject& shot = GameObject::Create(name);
    // A capsule's long side is its local y axis, so the model is tipped 90 degrees to point along
    // the shot's forward axis. Only the child is turned and scaled; the root keeps a plain pose
    // that Take can overwrite on each use.
    Part(shot, PrimitiveType::Capsule, color, "Model", Vector3::zero, size)
        .transform()
        .SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& bullet = shot.AddComponent<Heli_Bullet>();
    bullet.speed = speed;
    // At Heli's rates, if every shot struck, bullets at 0.6 would bring 15 × 0.6 = 9 a second and
    // missiles at 12 would bring 0.1 × 12 = 1.2.
    bullet.damage = damage;
    bullet.layerMask = kShotLayers;
    bullet.hitEffect = HeliTemplates::kHitEffect;
    bullet.missEffect = HeliTemplates::kMissEffect;
    bullet.friendlyTag = "Enemy";
    return shot;
}

// `light` is both switch and range: 0 adds no lamp, which keeps the frequent impact flashes cheap,
// while the blast's 30 adds a point light reaching that far.
GameObject& Effect(const char* name, const Color& color, float size, float light) {
    GameObject& effect = CreatePrimitiveObject(PrimitiveType::Sphere, color, name);
    effect.transform().SetLocalScale(Vector3::one * size);
    effect.AddComponent<HeliShotEffect>();
    if (light > 0.0f) {
        auto& bulb = effect.AddComponent<Light>();
        bulb.type = LightType::Point;
        bulb.color = color;
        bulb.range = light;
        bulb.intensity = 2.0f;
    }
    return effect;
}
}  // namespace

void HeliTemplates::Register() {
    Templates::Register(kHelicopter, Helicopter);
    // Bullets fly faster than the eye follows and sting; missiles are slow, seen coming, and hurt.
    Templates::Register(kBullet, []() -> GameObject& {
        // The lambdas are there to supply arguments: a registered builder takes none, so
        // Helicopter can be passed as it is but Projectile and Effect cannot.
        return Projectile(kBullet, Color(1.0f, 0.85f, 0.3f, 1.0f), {0.06f, 0.3f, 0.06f}, 250.0f, 0.6f);
    });
    Templates::Register(kMissile, []() -> GameObject& {
        return Projectile(kMissile, Color(0.8f, 0.8f, 0.75f, 1.0f), {0.25f, 0.8f, 0.25f}, 45.0f, 12.0f);
    });
    Templates::Register(kHitEffect, []() -> GameObject& {
        return Effect(kHitEffect, Color(0.7f, 0.1f, 0.1f, 1.0f), 0.2f, 0.0f);
    });
    Templates::Register(kMissEffect, []() -> GameObject& {
        return Effect(kMissEffect, Color(0.9f, 0.7f, 0.3f, 1.0f), 0.3f, 0.0f);
    });
    Templates::Register(kExplosion, []() -> GameObject& {
        GameObject& blast = Effect(kExplosion, Color(1.0f, 0.5f, 0.1f, 1.0f), 7.0f, 30.0f);
        // Longer than the component's default of 1 second. Effect always adds a HeliShotEffect, so
        // the lookup finds one.
        blast.GetComponent<HeliShotEffect>()->lifeTime = 1.5f;
        return blast;
    });
}

// Created switched off, so Heli::Awake, which chooses the layout, waits until the object is
// switched on; the level's layout has to be active by then. If none of its layouts is, it climbs
// from this height of -50, which takes 75 / 9, about 8.3 seconds, before it turns to the player.
GameObject* HeliTemplates::Place() {
    return Instantiate(kHelicopter, Vector3(0.0f, -50.0f, 0.0f), Quaternion::identity, nullptr,
                       [](GameObject& root) { root.SetActive(false); });
}
