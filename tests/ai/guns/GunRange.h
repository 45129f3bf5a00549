#pragma once
#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/core/BaseScript.h"
#include "ai/guns/BulletScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/senses/TargetScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "tests/ai/AiTestLevel.h"

// A firing range for the soldiers' guns: a floor, the player's body and gunners whose agent core is held
// still (the test says what they engage), each carrying the 25 gun models with their muzzles.
namespace gun_range {

inline constexpr const char* kBullet = "Range Bullet";
inline constexpr int kGunModels = 25;

/// Every hurt the range saw, in order.
struct Hurt {
    float damage;
    bool player;
    bool withStatistics;
    int shooterTeam;
};

struct Recorder {
    std::vector<Hurt> hurts;
    /// The plain hit-box entry's victims (the Sniper rule).
    std::vector<std::string> plainVictims;

    void Install() {
        CombatAI::GunHooks::damagePlayer = [this](FPSPlayer&, float damage,
                                                  const CombatAI::ShooterRecord* s) {
            hurts.push_back({damage, true, s != nullptr, s ? s->teamID : 0});
        };
        CombatAI::GunHooks::damageHitBox = [this](const RaycastHit& hit, float damage,
                                                  const CombatAI::ShooterRecord& s,
                                                  CombatAI::GunHooks::HitBoxDamage kind) {
            hurts.push_back({damage, false, kind == CombatAI::GunHooks::HitBoxDamage::Statistics, s.teamID});
            if (kind == CombatAI::GunHooks::HitBoxDamage::Plain)
                plainVictims.push_back(hit.collider->gameObject().name);
        };
    }
    float PlayerDamage() const {
        float total = 0.0f;
        for (const Hurt& h : hurts)
            if (h.player) total += h.damage;
        return total;
    }
};

inline constexpr const char* kFriendTag = "Friend";

/// The bullet every range gun fires: 16 damage, 1000 m/s, sparing what is tagged "Friend".
inline void RegisterBullet(float damage = 16.0f) {
    Templates::Register(kBullet, [damage]() -> GameObject& {
        GameObject& bullet = GameObject::Create("Bullet");
        auto& script = bullet.AddComponent<CombatAI::BulletScript>();
        script.damage = damage;
        script.friendlyTag = kFriendTag;
        return bullet;
    });
}

/// The player's body standing on the floor at `floorPoint` (its centre 1 m up).
inline FPSPlayer& Player(const Vector3& floorPoint) {
    GameObject& rig = GameObject::Create("FPS Player");
    rig.SetActive(false);
    rig.tag = "Player";
    rig.transform().SetPosition(floorPoint + Vector3(0, 1, 0));
    auto& capsule = rig.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    auto& player = rig.AddComponent<FPSPlayer>();
    rig.SetActive(true);
    Physics::SyncTransforms();
    return player;
}

struct GunnerSetup {
    std::string name = "Gunner";
    int team = 2;
    Vector3 position{};
    float yaw = 0.0f;
    int gun = 3;
    int shotsPerBurst = 1;
    int pellets = 1;
    int magazine = 60;
    float inaccuracy = 0.0f;
    bool checkForFriendlyFire = false;
    std::string friendlyTag;
    std::vector<AudioClipRef> sounds;
};

/// A soldier with a gun facing along its yaw: body capsule and head box are hit boxes, the bullet spawn at
/// chest height in front of the body, the models under the spawn (muzzle 0.6 m ahead of it).
inline CombatAI::GunScript& Gunner(const GunnerSetup& setup) {
    GameObject& root = GameObject::Create(setup.name);
    root.SetActive(false);
    root.transform().SetPosition(setup.position + Vector3(0, 1, 0));
    root.transform().SetEulerAngles(Vector3(0, setup.yaw, 0));
    GameObject& body = ai_test::Child(root, "Body", Vector3::zero);
    ai_test::HitBox(body);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    GameObject& spawn = ai_test::Child(root, "Bullet Spawn", Vector3(0, 0.4f, 0.5f));
    GameObject& container = ai_test::Child(spawn, "Weapons", Vector3::zero);
    for (int i = 0; i < kGunModels; ++i) {
        GameObject& model = ai_test::Child(container, "Gun " + std::to_string(i), Vector3::zero);
        ai_test::Child(model, "Grip", Vector3::zero);
        ai_test::Child(model, "Muzzle", Vector3(0, 0, 0.1f));
        model.SetActive(i == setup.gun);
    }
    auto& agent = root.AddComponent<CombatAI::BaseScript>();
    auto& senses = root.AddComponent<CombatAI::TargetScript>();
    senses.myTeamID = setup.team;
    senses.enemyTeamsIDs = {setup.team == 1 ? 2 : 1};
    senses.alliedTeamsIDs = {setup.team};
    auto& health = root.AddComponent<CombatAI::HealthScript>();
    health.teamID = setup.team;
    auto& gun = root.AddComponent<CombatAI::GunScript>();
    gun.bulletObject = kBullet;
    gun.bulletSpawn = spawn.transform();
    gun.WeaponContainer = container.transform();
    gun.currentWeapon = setup.gun;
    gun.shotsPerBurst = setup.shotsPerBurst;
    gun.pelletsPerShot = setup.pellets;
    gun.bulletsUntilReload = setup.magazine;
    gun.inaccuracy = setup.inaccuracy;
    gun.checkForFriendlyFire = setup.checkForFriendlyFire;
    gun.friendlyTag = setup.friendlyTag;
    gun.oddsToSecondaryFire = 0.0f;
    gun.sounds = setup.sounds;
    root.SetActive(true);
    // The test decides what the soldier fights.
    agent.SetEnabled(false);
    Physics::SyncTransforms();
    return gun;
}

/// Makes the gunner's core engage `target` (its line-of-sight point too).
inline void Engage(CombatAI::GunScript& gun, Transform& target) {
    CombatAI::BaseScript& agent = *gun.GetComponent<CombatAI::BaseScript>();
    agent.engaging = true;
    agent.targetTransform = target;
    agent.losTargetTransform = target;
}

/// Records when the gun's magazine goes down (one entry per shot, at the frame's time).
struct ShotClock {
    const CombatAI::GunScript* gun;
    int last = -1;
    std::vector<double> shots;

    explicit ShotClock(const CombatAI::GunScript& g) : gun(&g) {}
    void Sample() {
        const int now = gun->currentBulletsUntilReload;
        if (last >= 0)
            for (int i = now; i < last; ++i)
                shots.push_back(Time::timeAsDouble);
        last = now;
    }
};

}  // namespace gun_range
