#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class CameraControl;
class HeliShotPool;

/// The enemy helicopter's flight and guns: it climbs to altitude, then hovers at `offset` from the player,
/// always facing him, and fires rapid bullets or slow missiles (with `both`, switching every 20 s) while
/// its nose points at him with nothing in between.
class Heli : public Behaviour {
public:
    enum class FireOption { bullet = 0, missile = 1, both = 2 };
    /// Below this height it only climbs, at `kClimbSpeed` units per second.
    static constexpr float kCruiseHeight = 25.0f;
    static constexpr float kClimbSpeed = 9.0f;
    /// Seconds between the switches of `both`.
    static constexpr float kSwitchInterval = 20.0f;
    /// The player's layer (the rig's): only a nose pointing at it fires.
    static constexpr int kPlayerLayer = 11;
    /// A shot follows the line to the player when the muzzle points within this many degrees of it.
    static constexpr float kAimCone = 10.0f;
    /// The layouts it flies over, as indices of the level manager's Assault layouts (levels 10, 16,
    /// 19, 21, 25 and 30).
    static constexpr std::array<int, 6> kLayoutIndices{9, 15, 18, 20, 24, 29};

    FireOption fireOptions = FireOption::both;
    /// Templates of its projectiles (each carries a `Heli_Bullet`).
    std::string bulletObject;
    std::string missileObject;
    Ref<Transform> bulletSpawn;
    std::vector<Ref<Transform>> missilesSpawn;
    /// The launch point of the current missile.
    Ref<Transform> missileSpawn;
    /// Layers of the aiming ray.
    int layerMask = Physics::DefaultRaycastLayers;
    Ref<Transform> target;
    Ref<GameObject> playerObj;
    Ref<CameraControl> CameraControlComponent;
    Ref<Transform> mainCamTransform;
    RaycastHit hit;
    Quaternion fireRotation;
    /// Shots per second, spread in degrees, game time of the next shot.
    float fireRate = 15.0f;
    float inaccuracy = 1.0f;
    float nextTimeToFire = 0.0f;
    bool canFireMissile = false;
    /// Where it hovers relative to the player, and how fast it follows (per second).
    Vector3 offset;
    float speed = 5.0f;
    /// Start position and hover offset on each of its layouts (levels 10, 16, 19, 21, 25, 30).
    Vector3 Level10Pos, Level16Pos, Level19Pos, Level21Pos, Level25Pos, Level30Pos;
    Vector3 Level10Offset, Level16Offset, Level19Offset, Level21Offset, Level25Offset, Level30Offset;
    /// The impact effects its projectiles name (templates), kept ready in its pool.
    std::vector<std::string> shotEffects;
    /// Copies of each projectile and effect kept ready.
    int bulletCopies = 48;
    int missileCopies = 4;
    int effectCopies = 16;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// One shot at the player, when the nose points at him (the timer advances either way).
    void Fire();
    /// `both`: bullets become missiles and back.
    void SwitchFire();
    /// Its pool of shots (made at start).
    HeliShotPool* Shots() const { return shots.get(); }

private:
    void TakeLayoutPlace();
    void FindTarget();
    void FillShots();
    Routine SwitchRoutine();

    Ref<HeliShotPool> shots;
};
