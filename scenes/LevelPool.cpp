/*
 * Sets up the level's object pool as a registry of rings, where a slot number picks the ring and
 * the ring names a template and its number of copies. Build registers the templates first, then
 * makes the pool object and fills the registry from kRings, taking the bullet marks' ring from
 * WeaponEffectsRig. To add a ring, give it a slot, a row in kRings and a template registered under
 * the same name.
 */
#include "scenes/LevelPool.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/ShellEjection.h"
#include "player/weapons/TempAudioTimer.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "player/weapons/hits/ExplosiveObject.h"

namespace {
// Pooled projectiles and shells never touch the player's body or each other's layer rules.
constexpr int kPooledLayer = 12;

// `slot` is the index in the pool's registry, so the order of the rows below doesn't matter.
struct RingSize {
    int slot;
    const char* templateName;
    int size;
};
// Sounds overlap in a fire fight; a gun's shells lie a few seconds; few grenades and arrows fly at once.
constexpr RingSize kRings[] = {
    {PoolSlots::kSounds, LevelPool::kSoundEmitterTemplate, 24},
    {PoolSlots::kPistolShells, LevelPool::kPistolShellTemplate, 12},
    {PoolSlots::kRifleShells, LevelPool::kRifleShellTemplate, 20},
    {PoolSlots::kShotgunShells, LevelPool::kShotgunShellTemplate, 8},
    {PoolSlots::kSniperShells, LevelPool::kSniperShellTemplate, 6},
    {PoolSlots::kGrenades, LevelPool::kGrenadeTemplate, 4},
    {PoolSlots::kArrows, LevelPool::kArrowTemplate, 8},
};

GameObject& SoundEmitter() {
    GameObject& emitter = GameObject::Create(LevelPool::kSoundEmitterTemplate);
    // Keeps a fresh copy from playing the moment it wakes, before anyone has asked it for a sound.
    emitter.AddComponent<AudioSource>().playOnAwake = false;
    emitter.AddComponent<TempAudioTimer>();
    return emitter;
}

// A spent case: a small brass box that tumbles and clinks where it lands. Its size is its model's and its
// collider's, so the launch's view scale (1 in first person) multiplies it.
GameObject& Shell(const char* name, const Vector3& size, const Color& color) {
    GameObject& shell = GameObject::Create(name);
    shell.layer = kPooledLayer;
    shell.AddComponent<BoxCollider>().SetSize(size);
    shell.AddComponent<Rigidbody>().SetMass(0.01f);
    shell.AddComponent<ShellEjection>();
    GameObject& model = CreatePrimitiveObject(PrimitiveType::Box, color, "Case");
    model.transform().SetParent(&shell.transform(), false);
    // The size goes on this child and on the collider, while the root keeps scale one. Were the
    // root scaled by it too, a rifle case's length of 0.045 would shrink to 0.045 x 0.045, about
    // 0.002.
    model.transform().SetLocalScale(size);
    return shell;
}

GameObject& Grenade() {
    GameObject& grenade = CreatePrimitiveObject(PrimitiveType::Sphere, Color(0.25f, 0.32f, 0.18f, 1.0f),
                                                LevelPool::kGrenadeTemplate);
    grenade.layer = kPooledLayer;
    // Unlike the shells and the arrow, the grenade is its own mesh, so this scale sits on the root
    // and bears on the collider too.
    grenade.transform().SetLocalScale({0.1f, 0.12f, 0.1f});
    grenade.AddComponent<SphereCollider>();
    grenade.AddComponent<Rigidbody>().SetMass(0.4f);
    grenade.AddComponent<GrenadeObject>().explosiveHitPoints = 1.0f;
    // The charge the fuse sets off.
    auto& charge = grenade.AddComponent<ExplosiveObject>();
    charge.hitPoints = 1.0f;
    // The same slot as the grenades' row in kRings; the two have to agree on which ring a grenade
    // belongs to.
    charge.objectPoolIndex = PoolSlots::kGrenades;
    return grenade;
}

// An arrow: a thin shaft along +z, its model the first renderer below it.
GameObject& Arrow() {
    GameObject& arrow = GameObject::Create(LevelPool::kArrowTemplate);
    arrow.layer = kPooledLayer;
    arrow.AddComponent<BoxCollider>().SetSize({0.02f, 0.02f, 0.7f});
    arrow.AddComponent<Rigidbody>().SetMass(0.05f);
    GameObject& shaft = CreatePrimitiveObject(PrimitiveType::Box, Color(0.55f, 0.4f, 0.22f, 1.0f), "Shaft");
    shaft.transform().SetParent(&arrow.transform(), false);
    shaft.transform().SetLocalScale({0.015f, 0.015f, 0.7f});
    // Added last, when the shaft is already in place below the arrow.
    arrow.AddComponent<ArrowObject>();
    return arrow;
}

// Describes a ring only; no copy is made here.
MultiDimensionalPool Ring(const char* templateName, int size) {
    MultiDimensionalPool ring;
    ring.templateName = templateName;
    ring.poolSize = size;
    return ring;
}
}  // namespace

// Build calls this each time, so the same names are registered again for every level. The lambdas
// hold `brass` by value because they outlive this function.
void LevelPool::RegisterTemplates() {
    Templates::Register(kSoundEmitterTemplate, SoundEmitter);
    const Color brass(0.8f, 0.62f, 0.25f, 1.0f);
    Templates::Register(kPistolShellTemplate, [brass]() -> GameObject& {
        return Shell(kPistolShellTemplate, {0.01f, 0.01f, 0.02f}, brass);
    });
    Templates::Register(kRifleShellTemplate, [brass]() -> GameObject& {
        return Shell(kRifleShellTemplate, {0.01f, 0.01f, 0.045f}, brass);
    });
    Templates::Register(kShotgunShellTemplate, []() -> GameObject& {
        return Shell(kShotgunShellTemplate, {0.02f, 0.02f, 0.06f}, Color(0.7f, 0.1f, 0.1f, 1.0f));
    });
    Templates::Register(kSniperShellTemplate, [brass]() -> GameObject& {
        return Shell(kSniperShellTemplate, {0.012f, 0.012f, 0.07f}, brass);
    });
    Templates::Register(kGrenadeTemplate, Grenade);
    Templates::Register(kArrowTemplate, Arrow);
    WeaponEffectsRig::RegisterTemplates();
}

OrvikObjectPool& LevelPool::Build() {
    RegisterTemplates();
    OrvikObjectPool& pool = GameObject::Create(kObjectName).AddComponent<OrvikObjectPool>();
    // Sized to the full slot count before anything is stored, since the indexing below doesn't
    // grow the vector. A slot that gets no ring keeps a default one.
    pool.objRegistry.resize(PoolSlots::kCount);
    for (const RingSize& ring : kRings)
        pool.objRegistry[static_cast<std::size_t>(ring.slot)] = Ring(ring.templateName, ring.size);
    // Not a row of kRings, because WeaponEffectsRig supplies this ring complete.
    pool.objRegistry[PoolSlots::kBulletMarks] = WeaponEffectsRig::BulletMarkRing();
    return pool;
}
