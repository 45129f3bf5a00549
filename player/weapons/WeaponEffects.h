#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

class Collider;
class FPSRigidBodyWalker;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
struct RaycastHit;

/// The feedback of hits, on the weapon root: impact particles and sounds by the surface hit, pooled
/// bullet marks that fade out, tracers (bubbles under water) and explosion bursts. The impact and
/// tracer objects are reused (one per surface); marks and sounds come from the level's pool rings, so
/// sustained fire allocates nothing.
class WeaponEffects : public Behaviour {
public:
    /// Blood impacts one shot shows at most (a shotgun blast into a soldier shows three).
    static constexpr int kBloodPerShot = 3;
    /// Capacity of the particle buffer used to re-aim a burst.
    static constexpr int kParticleBuffer = 256;

    Ref<PlayerWeapons> PlayerWeaponsComponent;
    /// The weapon in hand, refreshed at each impact.
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    /// The camera's look (first or third person).
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<GameObject> weaponObj;

    /// One reusable impact object per surface; its children carry the particle systems.
    Ref<GameObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact;
    Ref<GameObject> explosion;
    Ref<GameObject> explosionObj;
    /// The impact object of the last hit.
    Ref<GameObject> impactObj;
    Ref<ParticleSystem> npcTracerParticles, playerTracerParticles, bubbleParticles;

    /// Pool rings of the bullet-mark variants per surface (shots, then melee).
    std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
    std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
    /// The ring of the last mark.
    int markObjID = 0;
    /// The colour a mark takes on each surface (greybox marks share one ring), by `Surface`.
    std::vector<Color> markColors;

    std::vector<AudioClipRef> defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
        glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
    std::vector<AudioClipRef> defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
        fleshImpactSoundsMelee, stoneImpactSoundsMelee;
    /// The impact sound chosen last and its volume.
    AudioClipRef hitSound;
    float hitVolumeAmt = 1.0f;

    /// The system being emitted, and the tracer emitter in use.
    Ref<ParticleSystem> partSys;
    Ref<ParticleSystem> tracerParticles;
    std::vector<ParticleSystem::Particle> activeParticles;
    int numparticles = 0;
    int numParticlesAlive = 0;
    /// The impact's particles fly out along the hit normal.
    bool rotateParticle = false;
    /// Speed given to the last re-aimed particle.
    float randvel = 0.0f;

    void Awake() override;
    /// Also answers the arrows' impacts: an arrow that strikes shows the impact a blade would.
    void Start() override;
    /// An arrow's impact, shown by the level's weapon effects (none without them).
    static void ArrowImpact(Collider& collider, const Vector3& point, const Vector3& normal);

    /// Impact particles and sound where something was hit: the surface comes from the hit collider's
    /// tag; `NpcAttack` is a shot by someone else (full volume); `rayNormal` is the surface normal.
    void ImpactEffects(Collider* hitcol, const Vector3& hitPoint, bool NpcAttack, bool meleeAttack,
                       const Vector3& rayNormal);
    /// A pooled mark where a ray hit, riding on the object hit; none where marks do not stay.
    void BulletMarks(const RaycastHit& hit, bool meleeAttack);
    /// One tracer from `position` (offset `tracerDist` along `direction`), or bubbles while the player
    /// holds his breath under water.
    void BulletTracers(const Vector3& direction, const Vector3& position, float tracerDist,
                       float tracerDistSwim, bool isPlayer);
    /// The explosion burst at `position`.
    void ExplosionEffect(const Vector3& position);
    /// Emits one burst of `partSysToRotate`; with `rotateParticle` its newest particles fly along
    /// `direction` at a random share of the start speed.
    void EmitRotatedParticle(ParticleSystem& partSysToRotate, const Vector3& direction);

    /// The effects a player's shot leaves at a ray hit, by surface: blood on flesh and hit boxes (when
    /// `bloodEffects`; at most `kBloodPerShot` per shot, counted in `bloodShown`, drawn 0.2 m back along
    /// `cameraForward`), else the impact and, unless the collider is a trigger, a bullet mark.
    void ShotImpact(const RaycastHit& hit, bool meleeAttack, int& bloodShown, const Vector3& cameraForward,
                    bool bloodEffects);

private:
    struct SurfaceEffect {
        GameObject* impact;
        const std::vector<AudioClipRef>* sounds;
    };
    SurfaceEffect EffectOf(int surface, bool melee) const;
    const std::vector<int>* MarkRingsOf(int surface, bool melee) const;
    void RefreshWeapon();
};
