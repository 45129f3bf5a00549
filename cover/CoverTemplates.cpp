/*
 * Builds the cover mode's enemies, grenade, blast, bullet and dropped gun in code and hands each
 * builder to the template registry under its name. An enemy starts as a root with its agent, sound
 * source and CS_Enemy; BuildBody then hangs a tree of joints below it and gives the enemy its gun,
 * muzzle and animator. Meshes and hit boxes are children of the joints, so a limb can be resized
 * without stretching what hangs from it. Builders refer to other templates by name, so those names
 * have to be registered as well.
 */
#include "cover/CoverTemplates.h"

#include <string>

#include "cover/CS_Bullet.h"
#include "cover/CS_Enemy.h"
#include "cover/CS_Grenade.h"
#include "cover/CS_HitBox.h"
#include "cover/CheckAnimationStatus.h"
#include "cover/GrenadeBlast.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "player/weapons/WeaponPickup.h"

namespace CoverTemplates {

namespace {

using CoverStrike::CS_Enemy;

/// Who an enemy is: colours, toughness and what it may do.
struct Kind {
    // Serves both as the template's name and as the name of the built root object.
    const char* name;
    Color uniform;
    Color trim;
    float hp;
    bool grenades;
    // Uniform scale of the root; joint offsets, meshes and hit boxes below it grow with it.
    float scale;
};

const Color kSkin(0.85f, 0.68f, 0.55f, 1.0f);
const Color kGunMetal(0.15f, 0.15f, 0.16f, 1.0f);
const Color kBoots(0.12f, 0.12f, 0.12f, 1.0f);
constexpr int kPlayerLayer = 11;
constexpr int kHeadMultiplier = 2;
constexpr float kBodyMass = 2.0f;

// The parent is set before the local position, so `local` is an offset in the parent's space.
GameObject& Joint(Transform& parent, const std::string& name, const Vector3& local) {
    GameObject& joint = GameObject::Create(name);
    joint.transform().SetParent(&parent, false);
    joint.transform().SetLocalPosition(local);
    return joint;
}

// The size goes on a mesh child and not on the joint, because a scaled joint would also scale the
// joints below it.
void Piece(Transform& joint, const Color& color, const Vector3& centre, const Vector3& size) {
    GameObject& mesh = CreatePrimitiveObject(PrimitiveType::Box, color, joint.gameObject().name + " Mesh");
    mesh.transform().SetParent(&joint, false);
    mesh.transform().SetLocalPosition(centre);
    mesh.transform().SetLocalScale(size);
}

// A part shots and blasts reach (tagged "HitBox", on the world layer the player's hits are routed by).
void Part(Transform& joint, CS_Enemy& enemy, const Vector3& centre, const Vector3& size, int multiplier) {
    GameObject& part = Joint(joint, "HitBox " + joint.gameObject().name, centre);
    part.tag = "HitBox";
    // The size is set on the collider itself, so the part keeps a scale of one.
    part.AddComponent<BoxCollider>().SetSize(size);
    auto& box = part.AddComponent<CoverStrike::CS_HitBox>();
    // The hit box points back at its enemy, so both have to belong to the same object tree.
    box._enemy = &enemy;
    box.damageMultiplyer = multiplier;
}

// Hips, spine, head, arms (the gun in the right hand) and legs, the joints the animator data moves.
Transform& BuildBody(GameObject& root, CS_Enemy& enemy, const Kind& kind) {
    // Offsets add up from the root at foot level: hips at 1.0, spine at 1.1, head at 1.8. The legs
    // start at 0.9 and their boxes are 0.9 long, so the soles end at 0. Changing the hip height
    // alone would lift the feet or sink them.
    GameObject& body = Joint(root.transform(), "Body", Vector3::zero);
    Transform& hips = Joint(body.transform(), "Hips", Vector3(0, 1, 0)).transform();
    Piece(hips, kind.trim, Vector3::zero, Vector3(0.4f, 0.2f, 0.25f));
    Transform& spine = Joint(hips, "Spine", Vector3(0, 0.1f, 0)).transform();
    Piece(spine, kind.uniform, Vector3(0, 0.3f, 0), Vector3(0.45f, 0.6f, 0.28f));
    Transform& head = Joint(spine, "Head", Vector3(0, 0.7f, 0)).transform();
    Piece(head, kSkin, Vector3(0, 0.05f, 0), Vector3(0.22f, 0.26f, 0.24f));
    Piece(head, kind.trim, Vector3(0, 0.2f, 0), Vector3(0.26f, 0.08f, 0.28f));
    Transform& leftArm = Joint(spine, "LeftArm", Vector3(-0.3f, 0.55f, 0)).transform();
    Piece(leftArm, kind.uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    Transform& rightArm = Joint(spine, "RightArm", Vector3(0.3f, 0.55f, 0)).transform();
    Piece(rightArm, kind.uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    GameObject& gun = Joint(rightArm, "Gun", Vector3(0, -0.5f, 0.15f));
    Piece(gun.transform(), kGunMetal, Vector3(0, 0, 0.2f), Vector3(0.07f, 0.12f, 0.7f));
    enemy.weaponObject = &gun;
    // The gun's mesh is 0.7 long around 0.2, so it ends at 0.55; the muzzle at 0.6 lies just in
    // front of it.
    enemy.bulletSpawn = &Joint(gun.transform(), "Muzzle", Vector3(0, 0, 0.6f)).transform();
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        Transform& leg = Joint(hips, name, Vector3(x, -0.1f, 0)).transform();
        Piece(leg, kBoots, Vector3(0, -0.45f, 0), Vector3(0.16f, 0.9f, 0.16f));
        // Each hit box is slightly larger than the mesh it covers, here 0.18 wide against 0.16.
        // The arms and the gun get none.
        Part(leg, enemy, Vector3(0, -0.45f, 0), Vector3(0.18f, 0.92f, 0.18f), 1);
    }
    Part(head, enemy, Vector3(0, 0.05f, 0), Vector3(0.26f, 0.3f, 0.26f), kHeadMultiplier);
    Part(spine, enemy, Vector3(0, 0.3f, 0), Vector3(0.48f, 0.62f, 0.3f), 1);
    Part(hips, enemy, Vector3::zero, Vector3(0.42f, 0.22f, 0.27f), 1);
    // The animator sits on the body, one level above the hips, so the whole joint tree is below
    // it. The hips are returned because the caller puts the falling body there.
    enemy._animator = &body.AddComponent<Animator>(AnimationAssets::Controller("cover_enemy"));
    return hips;
}

GameObject& BuildEnemy(const Kind& kind) {
    GameObject& root = GameObject::Create(kind.name);
    // Set on the root so that one number resizes the entire figure: the boss at 1.15 has his hips
    // at 1.15 instead of 1.0.
    root.transform().SetLocalScale(Vector3::one * kind.scale);
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.stoppingDistance = 0.3f;
    agent.radius = 0.4f;
    root.AddComponent<AudioSource>().playOnAwake = false;
    auto& enemy = root.AddComponent<CS_Enemy>();
    enemy.HP = kind.hp;
    enemy.canThrowGrenade = kind.grenades;
    enemy.canTakeCover = true;
    enemy.layerMask = LayerMask::Of(kPlayerLayer);
    enemy.bulletObject = kBullet;
    enemy.grenadeObject = kGrenade;
    enemy.weaponObjectToSpawn = kDroppedRifle;
    // The body falls as one piece: a light body over all the parts, held by the animation while alive.
    Transform& hips = BuildBody(root, enemy, kind);
    // On the hips, since the spine, head, arms, legs and their hit boxes all hang below them and
    // so move with this one body.
    auto& fall = hips.gameObject().AddComponent<Rigidbody>();
    fall.SetMass(kBodyMass);
    fall.SetAngularDrag(1.0f);
    // While kinematic, physics does not move the body; it can only fall once this is switched off.
    fall.SetIsKinematic(true);
    // The enemy receives its bodies as a list; here it has a single entry, the hips.
    enemy.rigidbodies = {Ref<Rigidbody>(&fall)};
    return root;
}

GameObject& BuildGrenade() {
    GameObject& grenade =
        CreatePrimitiveObject(PrimitiveType::Sphere, Color(0.25f, 0.32f, 0.18f, 1.0f), kGrenade);
    grenade.transform().SetLocalScale(Vector3::one * 0.15f);
    grenade.AddComponent<SphereCollider>();
    grenade.AddComponent<Rigidbody>().SetMass(0.4f);
    // Names the template of the blast, which is a separate object with its own lifetime.
    grenade.AddComponent<CoverStrike::CS_Grenade>().explosion = kBlast;
    return grenade;
}

GameObject& BuildBlast() {
    GameObject& blast = CreatePrimitiveObject(PrimitiveType::Sphere, Color(1.0f, 0.6f, 0.15f, 1.0f), kBlast);
    // Only the size of the flash. How far the blast hurts comes from GrenadeBlast's own radius, so
    // the two are tuned separately.
    blast.transform().SetLocalScale(Vector3::one * 2.5f);
    blast.AddComponent<CoverStrike::GrenadeBlast>();
    return blast;
}

GameObject& BuildBullet() {
    // The root stays unscaled and carries the behaviour; the thin streak is a child stretched
    // along z, the forward axis.
    GameObject& bullet = GameObject::Create(kBullet);
    GameObject& streak = CreatePrimitiveObject(PrimitiveType::Box, Color(1.0f, 0.85f, 0.4f, 1.0f), "Streak");
    streak.transform().SetParent(&bullet.transform(), false);
    streak.transform().SetLocalScale(Vector3(0.03f, 0.03f, 0.8f));
    bullet.AddComponent<CoverStrike::CS_Bullet>();
    return bullet;
}

// Lies where the enemy fell until its stay ends; in this mode nobody picks it up.
GameObject& BuildDroppedRifle() {
    GameObject& rifle = CreatePrimitiveObject(PrimitiveType::Box, kGunMetal, kDroppedRifle);
    // The same measures as the gun mesh in the enemy's hand, so the dropped gun matches the
    // carried one at scale 1.
    rifle.transform().SetLocalScale(Vector3(0.07f, 0.12f, 0.7f));
    rifle.AddComponent<WeaponPickup>();
    return rifle;
}

// Columns follow Kind: name, uniform, trim, hit points, grenades, scale. The builders registered
// below keep references to these rows, so the table must have static storage.
const Kind kKinds[] = {
    {kRifleman, Color(0.55f, 0.5f, 0.36f, 1.0f), Color(0.3f, 0.28f, 0.2f, 1.0f), 100.0f, false, 1.0f},
    {kGrenadier, Color(0.36f, 0.42f, 0.3f, 1.0f), Color(0.6f, 0.25f, 0.15f, 1.0f), 100.0f, true, 1.0f},
    {kBoss, Color(0.2f, 0.2f, 0.22f, 1.0f), Color(0.75f, 0.1f, 0.1f, 1.0f), 400.0f, true, 1.15f},
};

}  // namespace

// Has to run before anything asks for these templates by name.
void Register() {
    for (const Kind& kind : kKinds)
        Templates::Register(kind.name, [&kind]() -> GameObject& { return BuildEnemy(kind); });
    Templates::Register(kGrenade, BuildGrenade);
    Templates::Register(kBlast, BuildBlast);
    Templates::Register(kBullet, BuildBullet);
    Templates::Register(kDroppedRifle, BuildDroppedRifle);
    CoverStrike::CheckAnimationStatus::Register();
}

}  // namespace CoverTemplates
