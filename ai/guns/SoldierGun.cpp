/*
 * Builds the objects that soldiers' guns use and fits a gun to a soldier's body. Register stores a
 * factory under each template name, and components refer to one another's templates by those
 * names, so a bullet knows its impacts and a grenade its explosion. Add works on one soldier root:
 * it finds the joints, builds the gun models and the bullet spawn, adds the spine aim and then the
 * gun, and passes both to ConnectToBody, which links them to health and animation. The child order
 * made in GunModel matters, because Add finds the muzzle by index.
 */
#include "ai/guns/SoldierGun.h"

#include <memory>
#include <string>

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/explosions/ExplosionScript.h"
#include "ai/explosions/ExplosiveBarrelScript.h"
#include "ai/grenades/GrenadeScript.h"
#include "ai/guns/BulletScript.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/RotateToAimGunScript.h"
#include "ai/guns/ShotLifetime.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"

namespace SoldierGun {

namespace {
constexpr int kGunCount = 25;
constexpr int kFirstSniperRifle = 19;
constexpr const char* kGunJoint = "Body/Hips/Spine/RightArm/Gun";
constexpr const char* kSpineJoint = "Body/Hips/Spine";
constexpr const char* kBodyHitBox = "Body/Hips/Spine/HitBox Spine";
constexpr const char* kPlainGunMesh = "Gun Mesh";
// At the right shoulder, just in front of the chest: the point the gun's aim is measured from.
const Vector3 kBulletSpawn(0.2f, 0.45f, 0.35f);

std::shared_ptr<Material> SharedMaterial(const Color& color, ShadingMode shading = ShadingMode::Lit) {
    return std::make_shared<Material>(color, shading);
}

// The function-local static is built on first use, so the ordinary gun barrels share one material.
const std::shared_ptr<Material>& RifleMetal() {
    static const auto material = SharedMaterial(Color(0.15f, 0.15f, 0.16f, 1.0f));
    return material;
}
const std::shared_ptr<Material>& SniperOlive() {
    static const auto material = SharedMaterial(Color(0.3f, 0.33f, 0.2f, 1.0f));
    return material;
}

GameObject& ShapeObject(const char* name, PrimitiveType shape, const std::shared_ptr<Material>& material) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<MeshFilter>(Mesh::Primitive(shape));
    object.AddComponent<MeshRenderer>(material);
    return object;
}

GameObject& Child(Transform& parent, const std::string& name, const Vector3& local) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(local);
    return child;
}

// Gun i: a barrel box (longer for the sniper rifles) as child 0, its muzzle at the front as child 1.
void GunModel(Transform& container, int index) {
    const bool sniper = index >= kFirstSniperRifle;
    // Ordinary guns grow with their index, from 0.5 for gun 0 to 0.68 for gun 18; gun 3 is 0.53
    // long. From index 19 on the length is 1.
    const float length = sniper ? 1.0f : 0.5f + 0.01f * float(index);
    GameObject& model = Child(container, "Gun " + std::to_string(index), Vector3::zero);
    GameObject& barrel = ShapeObject("Barrel", PrimitiveType::Box, sniper ? SniperOlive() : RifleMetal());
    barrel.transform().SetParent(&model.transform(), false);
    // Moving the box forward by half its length puts its back end at the model's origin and its
    // front at the muzzle: for gun 3 the centre is at 0.265 and the front at 0.53.
    barrel.transform().SetLocalPosition(Vector3(0, 0, length * 0.5f));
    barrel.transform().SetLocalScale(Vector3(0.07f, 0.12f, length));
    // Added after the barrel so that it becomes child 1, and parented to the model so that the
    // barrel's scale does not stretch it.
    Child(model.transform(), "Muzzle", Vector3(0, 0, length));
    // Only the default gun starts visible; the other models are built but inactive.
    model.SetActive(index == kDefaultGun);
}

GameObject& BuildBullet() {
    GameObject& bullet = GameObject::Create("Enemy Bullet");
    // The bullet has no mesh or collider of its own here, only its script and the template names
    // of the two impacts.
    auto& script = bullet.AddComponent<CombatAI::BulletScript>();
    script.hitEffect = kHitEffect;
    script.missEffect = kMissEffect;
    return bullet;
}

// A puff where a bullet strikes a body, a chip where it strikes anything else (flat along the surface).
GameObject& BuildImpact(const char* name, const Color& color, const Vector3& size) {
    GameObject& impact = ShapeObject(name, PrimitiveType::Box, SharedMaterial(color, ShadingMode::Unlit));
    impact.transform().SetLocalScale(size);
    // Impacts stay for a second, in place of the component's default of 0.3 s.
    impact.AddComponent<CombatAI::ShotLifetime>().lifetime = 1.0f;
    return impact;
}

GameObject& BuildMuzzleFlash() {
    static const auto flash = SharedMaterial(Color(1.0f, 0.85f, 0.35f, 1.0f), ShadingMode::Unlit);
    GameObject& root = ShapeObject("Enemy Muzzle Flash", PrimitiveType::Box, flash);
    root.transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.2f));
    // The flash keeps the default lifetime, unless whoever hands it out calls Restart.
    root.AddComponent<CombatAI::ShotLifetime>();
    return root;
}

GameObject& BuildGrenade() {
    static const auto green = SharedMaterial(Color(0.25f, 0.32f, 0.18f, 1.0f));
    GameObject& grenade = ShapeObject("Enemy Grenade", PrimitiveType::Sphere, green);
    grenade.transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.12f));
    // The collider and the rigid body make the grenade a physical object; its script gets only the
    // template name of the blast.
    grenade.AddComponent<SphereCollider>();
    grenade.AddComponent<Rigidbody>().SetMass(0.4f);
    grenade.AddComponent<CombatAI::GrenadeScript>().explosion = kExplosion;
    return grenade;
}

GameObject& BuildExplosion() {
    GameObject& blast = GameObject::Create("Enemy Explosion");
    blast.AddComponent<CombatAI::ExplosionScript>();
    return blast;
}

GameObject& BuildBarrel() {
    static const auto red = SharedMaterial(Color(0.7f, 0.15f, 0.1f, 1.0f));
    GameObject& barrel = GameObject::Create("Explosive Barrel");
    barrel.AddComponent<BoxCollider>().SetSize(Vector3(0.6f, 0.9f, 0.6f));
    // The drum is a separate child so that its scale changes only the visible shape, leaving the
    // 0.6 by 0.9 by 0.6 collider on the root as set.
    GameObject& drum = ShapeObject("Drum", PrimitiveType::Cylinder, red);
    drum.transform().SetParent(&barrel.transform(), false);
    drum.transform().SetLocalScale(Vector3(0.6f, 0.45f, 0.6f));
    barrel.AddComponent<CombatAI::ExplosiveBarrelScript>().explosion = kExplosion;
    return barrel;
}

// The body asks the gun whether it is busy and tells the spine aim when to hold still (links, cover);
// the soldier's health switches the gun and the aim off when the soldier dies.
void ConnectToBody(GameObject& root, CombatAI::GunScript& gun, CombatAI::RotateToAimGunScript& aim) {
    // Health and animation are optional: a root without one simply misses that part of the wiring.
    if (auto* health = root.GetComponent<CombatAI::HealthScript>()) {
        health->gunScript = &gun;
        health->rotateToAimGunScript = &aim;
    }
    auto* body = root.GetComponent<CombatAI::AnimationScript>();
    if (!body) return;
    // The callbacks below capture Refs by value rather than the references passed in, so each can
    // test whether its component still exists. Once it is gone, the questions answer false and the
    // setters do nothing.
    const Ref<CombatAI::GunScript> armed(&gun);
    const Ref<CombatAI::RotateToAimGunScript> spine(&aim);
    const Ref<CombatAI::BaseScript> core(root.GetComponent<CombatAI::BaseScript>());
    body->gun.firing = [armed] { return armed && armed->IsFiring(); };
    body->gun.reloading = [armed] { return armed && armed->IsReloading(); };
    body->gun.shouldFireFromCover = [core] { return core && core->shouldFireFromCover; };
    // Switching on goes through Activate rather than setting the flag, so the easing starts from
    // the spine's present pose.
    body->gun.setAiming = [spine](bool on) {
        if (!spine) return;
        if (on)
            spine->Activate();
        else
            spine->Deactivate();
    };
    // Holding for cover is kept apart from isEnabled, so releasing the hold resumes aiming only if
    // it was on.
    body->gun.setStopForCover = [spine](bool hold) {
        if (spine) spine->stopForCover = hold;
    };
}
}  // namespace

void Register() {
    Templates::Register(kBullet, BuildBullet);
    Templates::Register(kMuzzleFlash, BuildMuzzleFlash);
    // BuildImpact needs arguments and a factory takes none, so a lambda supplies the name, colour
    // and size.
    Templates::Register(kHitEffect, []() -> GameObject& {
        return BuildImpact("Enemy Hit Effect", Color(0.6f, 0.05f, 0.05f, 1.0f), Vector3(0.1f, 0.1f, 0.1f));
    });
    Templates::Register(kMissEffect, []() -> GameObject& {
        return BuildImpact("Enemy Miss Effect", Color(0.55f, 0.5f, 0.42f, 1.0f),
                           Vector3(0.12f, 0.12f, 0.02f));
    });
    Templates::Register(kGrenade, BuildGrenade);
    Templates::Register(kExplosion, BuildExplosion);
    Templates::Register(kBarrel, BuildBarrel);
}

bool Add(GameObject& root) {
    // The gun component marks a soldier as armed, so a second call succeeds without adding another
    // set of models or scripts.
    if (root.GetComponent<CombatAI::GunScript>()) return true;
    Transform* hand = root.transform().Find(kGunJoint);
    Transform* spine = root.transform().Find(kSpineJoint);
    // Both joints are checked before anything is created, so a failed call leaves the root
    // unchanged.
    if (!hand || !spine) return false;
    // The models take the place of the plain gun the body was built with.
    if (Transform* plain = hand->Find(kPlainGunMesh)) plain->gameObject().SetActive(false);
    GameObject& container = Child(*hand, "Weapons", Vector3::zero);
    // Guns are added in index order to an empty container, so child i is gun i, which the muzzle
    // lookup below depends on.
    for (int i = 0; i < kGunCount; ++i)
        GunModel(container.transform(), i);
    // The spawn hangs on the spine, so bending the spine moves and turns it. AimedLocalRotation
    // needs this to measure the effect of a trial pose.
    GameObject& spawn = Child(*spine, "Bullet Spawn", kBulletSpawn);

    // The spine aim comes first: each frame it bends the posed spine before the gun fires along it.
    auto& aim = root.AddComponent<CombatAI::RotateToAimGunScript>();
    aim.spineBone = *spine;
    aim.bulletSpawnTransform = spawn.transform();
    aim.animationScript = root.GetComponent<CombatAI::AnimationScript>();

    auto& gun = root.AddComponent<CombatAI::GunScript>();
    // These are template names, not objects; they must match the keys used in Register.
    gun.bulletObject = kBullet;
    gun.muzzleFlash = kMuzzleFlash;
    gun.secondaryFireObject = kGrenade;
    gun.bulletSpawn = spawn.transform();
    gun.WeaponContainer = container.transform();
    gun.currentWeapon = kDefaultGun;
    // Child 3 of the container is the default gun, and its child 1 is the muzzle.
    gun.muzzleFlashSpawn = container.transform().GetChild(kDefaultGun)->GetChild(1);

    ConnectToBody(root, gun, aim);

    // Without the hit box or the senses the soldier is still armed, and its target points stay as
    // they were.
    if (Transform* chest = root.transform().Find(kBodyHitBox))
        if (auto* senses = root.GetComponent<CombatAI::TargetScript>()) {
            senses->targetObjectTransform = *chest;
            senses->myLOSTarget = *chest;
        }
    return true;
}

}  // namespace SoldierGun
