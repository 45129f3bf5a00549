/*
 * Turns hits, arrow strikes, shots and explosions into particles, sounds and marks. A player's hit
 * enters at ShotImpact, which limits the blood, then passes to ImpactEffects and, on solid
 * colliders that are not flesh, to BulletMarks. The tag of what was hit becomes a surface through
 * SurfaceRules, and that surface selects the impact object, the sound list and the mark ring.
 * Burst re-aiming and tracers share one particle buffer, so each use must read, change and write
 * back its particles before the next begins. Awake sizes that buffer and Start finds the
 * components, so both have to run before any effect is asked for.
 */
#include "player/weapons/WeaponEffects.h"

#include <algorithm>
#include <span>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/effects/FadeOutDecals.h"
#include "player/weapons/effects/SurfaceRules.h"

namespace {
// Marks sit just off the surface so they never flicker into it.
constexpr float kMarkLift = 0.025f;
// Blood is drawn a little towards the camera, outside the body it hit.
constexpr float kBloodPullBack = 0.2f;
constexpr float kImpactMinDistance = 3.0f;
constexpr float kImpactMaxDistance = 500.0f;
constexpr int kMeleeTurn = 70;
constexpr int kShotTurn = 50;
constexpr float kShotScaleJitter = 0.25f;

// Returns a pointer into the list, good only while the list is unchanged, or null when it is
// empty. The integer Range leaves out its upper end, so three entries give the indexes 0 to 2.
template <class T>
const T* RandomEntry(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// A re-aimed particle leaves either slower than it was emitted or up to three quarters faster.
float ReaimSpeed(float startSpeed) {
    // Each branch draws a fresh value. For a start speed of 10 the first gives 1 to 10 and the
    // second 12.5 to 17.5, so speeds between 10 and 12.5 do not occur.
    if (Random::value() > 0.5f) return startSpeed * Mathf::Clamp(Random::value(), 0.1f, 1.0f);
    return startSpeed * (1.0f + Mathf::Clamp(Random::value(), 0.25f, 0.75f));
}
}  // namespace

void WeaponEffects::Awake() {
    // The particle code copies into existing elements and never grows the buffer. Left empty, its
    // size checks would turn away every system that holds a particle.
    activeParticles.resize(kParticleBuffer);
}

void WeaponEffects::Start() {
    weaponObj = &gameObject();
    PlayerWeaponsComponent = gameObject().GetComponentInChildren<PlayerWeapons>(true);
    RefreshWeapon();
    // Without a main camera these references stay empty and BulletTracers shows nothing, while
    // impacts and marks do not depend on them.
    if (Camera* camera = Camera::main()) {
        if (auto* control = camera->GetComponent<CameraControl>())
            FPSWalkerComponent = control->FPSWalkerComponent;
        if (Transform* cameraParent = camera->transform().parent())
            MouseLookComponent = cameraParent->GetComponent<SmoothMouseLook>();
    }
    // A static function carries no instance, so ArrowImpact looks one up at each call.
    ArrowObject::impactEffects = &WeaponEffects::ArrowImpact;
}

void WeaponEffects::ArrowImpact(Collider& collider, const Vector3& point, const Vector3& normal) {
    if (WeaponEffects* effects = FindObjectOfType<WeaponEffects>())
        effects->ImpactEffects(&collider, point, false, true, normal);
}

void WeaponEffects::RefreshWeapon() {
    if (PlayerWeaponsComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
}

// The sounds pointer is never null, so callers use it directly, while impact is null for an object
// that was not assigned. Water and glass sound the same for blade and shot, and Surface::Other
// gets metal particles with the default sounds.
WeaponEffects::SurfaceEffect WeaponEffects::EffectOf(int surface, bool melee) const {
    switch (static_cast<Surface>(surface)) {
        case Surface::Stone:
            return {stoneImpact.get(), melee ? &stoneImpactSoundsMelee : &stoneImpactSounds};
        case Surface::Dirt:
            return {dirtImpact.get(), melee ? &defaultImpactSoundsMelee : &defaultImpactSounds};
        case Surface::Metal:
            return {metalImpact.get(), melee ? &metalImpactSoundsMelee : &metalImpactSounds};
        case Surface::Water:
            return {waterImpact.get(), &waterImpactSounds};
        case Surface::Wood:
            return {woodImpact.get(), melee ? &woodImpactSoundsMelee : &woodImpactSounds};
        case Surface::Glass:
            return {glassImpact.get(), &glassImpactSounds};
        case Surface::Flesh:
            return {fleshImpact.get(), melee ? &fleshImpactSoundsMelee : &fleshImpactSounds};
        case Surface::Other:
            break;
    }
    return {metalImpact.get(), melee ? &defaultImpactSoundsMelee : &defaultImpactSounds};
}

// Null means no mark at all and comes up only for a blade on stone; water, flesh and other
// surfaces fall back to the dirt rings. A returned list may still be empty, which BulletMarks
// catches through RandomEntry.
const std::vector<int>* WeaponEffects::MarkRingsOf(int surface, bool melee) const {
    switch (static_cast<Surface>(surface)) {
        case Surface::Dirt:
            return melee ? &dirtMarksMeleeID : &dirtMarksID;
        case Surface::Metal:
            return melee ? &metalMarksMeleeID : &metalMarksID;
        case Surface::Wood:
            return melee ? &woodMarksMeleeID : &woodMarksID;
        case Surface::Glass:
            return &glassMarksID;
        case Surface::Stone:
            // A blade leaves a stone wall unmarked.
            return melee ? nullptr : &stoneMarksID;
        default:
            return melee ? &dirtMarksMeleeID : &dirtMarksID;
    }
}

void WeaponEffects::ImpactEffects(Collider* hitcol, const Vector3& hitPoint, bool NpcAttack, bool meleeAttack,
                                  const Vector3& rayNormal) {
    RefreshWeapon();
    const Surface surface = SurfaceRules::OfTag(hitcol ? std::string_view(hitcol->gameObject().tag) : "");
    const SurfaceEffect effect = EffectOf(static_cast<int>(surface), meleeAttack);
    // The first entry stands for the whole list: if the list is empty or that clip is unset,
    // hitSound stays as it was.
    if (!effect.sounds->empty() && effect.sounds->front())
        if (const AudioClipRef* chosen = RandomEntry(*effect.sounds)) hitSound = *chosen;

    impactObj = effect.impact;
    // Has to be set before the children emit, since EmitRotatedParticle reads it.
    rotateParticle = SurfaceRules::ReaimsParticles(surface);
    if (impactObj) {
        impactObj->SetActive(true);
        impactObj->transform().SetPosition(hitPoint);
        for (Transform* child : impactObj->transform().Children())
            if (auto* system = child->GetComponent<ParticleSystem>()) EmitRotatedParticle(*system, rayNormal);
    }

    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    hitVolumeAmt =
        SurfaceRules::ImpactVolume(NpcAttack, weapon && weapon->offhandMeleeAttack,
                                   weapon ? weapon->projectileCount : 1, weapon && weapon->semiAuto);
    if (hitSound)
        PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, hitVolumeAmt, 1.0f, 1.0f, kImpactMinDistance,
                                   kImpactMaxDistance);
}

void WeaponEffects::EmitRotatedParticle(ParticleSystem& partSysToRotate, const Vector3& direction) {
    partSys = &partSysToRotate;
    numparticles = SurfaceRules::BurstCount(partSysToRotate.rateOverTime);
    // Emitted ahead of the early returns, so the burst shows even when it is not re-aimed.
    partSysToRotate.Emit(numparticles);
    if (!rotateParticle) return;
    // A system holding more than the buffer would lose its newest particles when written back: those
    // bursts keep the heading they were emitted with.
    if (partSysToRotate.particleCount() > static_cast<int>(activeParticles.size())) return;
    numParticlesAlive = partSysToRotate.GetParticles(std::span(activeParticles));
    // The newest particles are taken from the end. With 40 alive and a burst of 12, indexes 39
    // down to 28 are re-aimed; max covers the case of fewer alive than were asked for.
    const int oldest = std::max(0, numParticlesAlive - numparticles);
    for (int i = numParticlesAlive - 1; i >= oldest; --i) {
        randvel = ReaimSpeed(partSysToRotate.startSpeed);
        activeParticles[static_cast<std::size_t>(i)].velocity = direction * randvel;
    }
    partSysToRotate.SetParticles(std::span(activeParticles), numParticlesAlive);
}

void WeaponEffects::BulletMarks(const RaycastHit& hit, bool meleeAttack) {
    const Surface surface = SurfaceRules::OfTag(hit.tag());
    const std::vector<int>* rings = MarkRingsOf(static_cast<int>(surface), meleeAttack);
    if (!rings) return;
    const int* ring = RandomEntry(*rings);
    if (!ring) return;
    markObjID = *ring;
    // This and the checks after it come before the spawn, so a hit that cannot carry a mark takes
    // none from the ring.
    if (!SurfaceRules::TakesMark(hit)) return;
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    Transform* hitTransform = hit.transform();
    if (!pool || !hitTransform) return;
    GameObject* holderObj =
        pool->SpawnPooledObj(markObjID, hit.point + hit.normal * kMarkLift, Quaternion::identity);
    if (!holderObj || holderObj->transform().childCount() == 0) return;
    Transform& holder = holderObj->transform();
    Transform& mark = *holder.GetChild(0);

    const auto surfaceIndex = static_cast<std::size_t>(surface);
    if (auto* renderer = mark.GetComponent<Renderer>(); renderer && surfaceIndex < markColors.size())
        renderer->material().color = markColors[surfaceIndex];
    auto* fade = mark.GetComponent<FadeOutDecals>();
    if (fade) fade->InitializeDecal();

    // The mark stays under its holder (re-parenting it would cost an allocation per shot): it keeps its
    // place, size and facing while the holder moves onto what was hit. Its size starts from its own rest
    // size each time, so the random size changes of earlier uses never add up.
    const Vector3 markPosition = mark.position();
    const Vector3 markScale = fade ? fade->restScale : mark.localScale();

    // The holder rides on what was hit and cancels its scale, so the mark keeps its own size.
    holder.SetParent(hitTransform, true);
    holder.SetLocalScale(Vector3::one);
    // Facing the same way as the hit object lines up their axes, so its scale can be cancelled
    // axis by axis without skewing the mark.
    holder.SetRotation(hitTransform->rotation());
    holder.SetLocalScale(SurfaceRules::HolderScale(*hitTransform));

    mark.SetLocalScale(markScale);
    mark.SetPosition(markPosition);
    mark.SetRotation(Quaternion::FromToRotation(Vector3::up, hit.normal));
    if (meleeAttack) {
        mark.RotateAround(hit.point, hit.normal, static_cast<float>(Random::Range(-kMeleeTurn, kMeleeTurn)));
        return;
    }
    // The size change is a share of the mark's own size, so a small mark never turns inside out.
    const float jitter = 1.0f + Random::Range(-kShotScaleJitter, kShotScaleJitter);
    // The mark's y axis points along the hit normal and keeps its scale. With jitter from 0.75 to
    // 1.25, a mark 0.2 wide ends between 0.15 and 0.25.
    mark.SetLocalScale(Vector3::Scale(mark.localScale(), Vector3(jitter, 1.0f, jitter)));
    mark.RotateAround(hit.point, hit.normal, static_cast<float>(Random::Range(-kShotTurn, kShotTurn)));
}

void WeaponEffects::BulletTracers(const Vector3& direction, const Vector3& position, float tracerDist,
                                  float tracerDistSwim, bool isPlayer) {
    RefreshWeapon();
    if (!WeaponBehaviorComponent || !FPSWalkerComponent || !MouseLookComponent) return;
    tracerParticles =
        isPlayer && !MouseLookComponent->thirdPerson ? playerTracerParticles : npcTracerParticles;
    if (FPSWalkerComponent->holdingBreath) {
        if (!bubbleParticles) return;
        // Bubbles start behind the given position, whereas a tracer starts ahead of it.
        bubbleParticles->transform().SetPositionAndRotation(
            position - direction * tracerDistSwim, Quaternion::FromToRotation(Vector3::forward, direction));
        bubbleParticles->Emit(SurfaceRules::BurstCount(bubbleParticles->rateOverTime));
        return;
    }
    if (!tracerParticles) return;
    ParticleSystem& tracer = *tracerParticles;
    tracer.transform().SetPositionAndRotation(position + direction * tracerDist,
                                              Quaternion::LookRotation(direction));
    tracer.Emit(SurfaceRules::BurstCount(tracer.rateOverTime));
    if (tracer.particleCount() > static_cast<int>(activeParticles.size())) return;
    numParticlesAlive = tracer.GetParticles(std::span(activeParticles));
    // With none alive the index below would be -1, which turns into a huge value as a size_t.
    if (numParticlesAlive == 0) return;
    activeParticles[static_cast<std::size_t>(numParticlesAlive - 1)].velocity = direction * tracer.startSpeed;
    tracer.SetParticles(std::span(activeParticles), numParticlesAlive);
}

void WeaponEffects::ExplosionEffect(const Vector3& position) {
    explosionObj = explosion;
    if (!explosionObj) return;
    explosionObj->SetActive(true);
    // One object serves every explosion, so it has to be moved before its children emit, or the
    // burst would appear at the previous place.
    explosionObj->transform().SetPosition(position);
    for (Transform* child : explosionObj->transform().Children())
        if (auto* system = child->GetComponent<ParticleSystem>())
            system->Emit(SurfaceRules::BurstCount(system->rateOverTime));
}

void WeaponEffects::ShotImpact(const RaycastHit& hit, bool meleeAttack, int& bloodShown,
                               const Vector3& cameraForward, bool bloodEffects) {
    const std::string& tag = hit.tag();
    const bool hitBox = tag == "HitBox";
    if (tag == "Flesh" || (hitBox && bloodEffects)) {
        // The count rises for each such hit, shown or not: eight pellets in a body raise it to 8,
        // but only the first three show. The caller has to start it at zero for a new shot.
        if (++bloodShown <= kBloodPerShot)
            ImpactEffects(hit.collider, hit.point - cameraForward * kBloodPullBack, false, meleeAttack,
                          hit.normal);
        return;
    }
    // A hit box with blood switched off shows nothing here, neither impact nor mark.
    if (hitBox) return;
    ImpactEffects(hit.collider, hit.point, false, meleeAttack, hit.normal);
    if (hit.collider && !hit.collider->isTrigger()) BulletMarks(hit, meleeAttack);
}
