#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class AI;
class AudioSource;
class FPSRigidBodyWalker;
class Renderer;
class Transform;
class WeaponEffects;

/// The gun of one of the kit's characters: bursts of `burstShots` (plus a random few) at `fireRate`, each
/// shot a ray at the target's last seen point that pushes, marks and damages what it hits first.
class NPCAttack : public Behaviour {
public:
    /// Within this distance of the aim point a shot goes true.
    static constexpr float kTrueAimDistance = 2.5f;
    /// The muzzle flash shows for this share of the fire rate after a shot.
    static constexpr float kFlashShare = 0.33f;

    float range = 100.0f;
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20.0f;
    float damage = 10.0f;
    bool isMeleeAttack = false;
    /// The last shot's damage.
    float damageAmt = 0.0f;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool reloading = false;
    bool mFlashState = false;
    Vector3 rayOrigin;
    Vector3 targetDir;
    Vector3 targetPos;
    std::vector<RaycastHit> hits;
    Ref<GameObject> hitObject;
    Ref<Renderer> muzzleFlash;
    Ref<Transform> muzzleFlashTransform;
    AudioClipRef firesnd;
    float fireFxRandPitch = 0.86f;
    Ref<AudioSource> aSource;
    float shootStartTime = 0.0f;
    Ref<AI> AIComponent;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<GameObject> playerObj;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Starts a burst (or lets the present one run out).
    void Fire();
    /// One shot of the burst.
    void FireOneShot();

private:
    void DamageHit(const RaycastHit& hit, const Vector3& direction);
    const RaycastHit* FirstHitNotOwn() const;
};
