#include <gtest/gtest.h>

#include <string>

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/RotateToAimGunScript.h"
#include "ai/guns/ShooterRecord.h"
#include "botmatch/MultiPlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "player/weapons/PlayerWeapons.h"
#include "scenes/SoldierTemplates.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::GunHooks;
using CombatAI::HealthScript;

/// Two template soldiers of the team match on a floor, with the match's manager: the shooter (team 1) and
/// its target (team 2), each woken and started (so the target's body has left its object to follow it).
struct Duel {
    TestWorld world;
    MultiPlayerManager* match = nullptr;
    GameObject* shooter = nullptr;
    GameObject* target = nullptr;

    explicit Duel(int mode = LevelSelectionNew::MULTIPLAYER) {
        ai_test::Controller(mode);
        ai_test::Floor();
        match = &GameObject::Create("Match").AddComponent<MultiPlayerManager>();
        SoldierTemplates::Register();
        shooter = Instantiate(SoldierTemplates::kRifleBotTeam1, Vector3(0, 0, -30), Quaternion::identity);
        target = Instantiate(SoldierTemplates::kRifleBotTeam2, Vector3::zero, Quaternion::Euler(0, 180, 0));
        world.RunFrames(2);
        // Neither fights on its own: the test fires the shots.
        for (GameObject* soldier : {shooter, target}) {
            soldier->GetComponent<CombatAI::GunScript>()->SetEnabled(false);
            soldier->GetComponent<CombatAI::BaseScript>()->SetEnabled(false);
        }
        Physics::SyncTransforms();
    }
    HealthScript& TargetHealth() const { return *target->GetComponent<HealthScript>(); }
    HealthScript& ShooterHealth() const { return *shooter->GetComponent<HealthScript>(); }
    /// A bullet's hit on the target's part named `part` (struck from in front, level with it).
    RaycastHit HitOn(const std::string& part) const {
        Transform& animated = TargetHealth().animator->transform();
        Transform* body = animated.parent() ? nullptr : &animated;
        EXPECT_NE(body, nullptr) << "the body follows on its own";
        RaycastHit hit;
        Transform* box = body ? body->Find(part) : nullptr;
        EXPECT_NE(box, nullptr) << part;
        if (!box) return hit;
        const Vector3 at = box->position();
        EXPECT_TRUE(Physics::Raycast(Vector3(at.x, at.y, -3.0f), Vector3::forward, hit, 10.0f));
        return hit;
    }
};

struct HitCase {
    const char* name;
    const char* part;
    GunHooks::HitBoxDamage kind;
    int shooterTeam;
    float damage;
    float healthLost;
};

class ArmedSoldierHitTest : public ::testing::TestWithParam<HitCase> {};

// A soldier's bullet goes down the hit box's road: the statistics form multiplies by the body part and
// spares the shooter's own team; the plain form (the Sniper levels) hurts the soldier unmultiplied.
TEST_P(ArmedSoldierHitTest, TheStruckPartsSoldierTakesTheBullet) {
    const HitCase& c = GetParam();
    Duel duel;
    const RaycastHit hit = duel.HitOn(c.part);
    ASSERT_NE(hit.collider, nullptr);
    const std::string part = c.part;
    EXPECT_EQ(hit.collider->gameObject().name, part.substr(part.rfind('/') + 1))
        << "the bullet strikes that part";
    CombatAI::ShooterRecord shooter;
    shooter.CopyFrom(&duel.ShooterHealth());
    shooter.teamID = c.shooterTeam;
    const float before = duel.TargetHealth().health;
    GunHooks::damageHitBox(hit, c.damage, shooter, c.kind);
    EXPECT_FLOAT_EQ(before - duel.TargetHealth().health, c.healthLost);
}

using Kind = GunHooks::HitBoxDamage;
INSTANTIATE_TEST_SUITE_P(
    ByPartAndRoad, ArmedSoldierHitTest,
    ::testing::Values(
        HitCase{"HeadWithStatistics", "Hips/Spine/Head/HitBox Head", Kind::Statistics, 1, 4, 12},
        HitCase{"ChestWithStatistics", "Hips/Spine/HitBox Spine", Kind::Statistics, 1, 4, 4},
        HitCase{"LegWithStatistics", "Hips/LeftLeg/HitBox LeftLeg", Kind::Statistics, 1, 5, 3},
        HitCase{"OwnTeamWithStatistics", "Hips/Spine/Head/HitBox Head", Kind::Statistics, 2, 4, 0},
        HitCase{"HeadPlain", "Hips/Spine/Head/HitBox Head", Kind::Plain, 1, 9, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The killing shot of a team match: the shooter's team and record get the kill, the fallen drops its gun
// and hides the one it carried, and its body is let go; the bullet's push topples it.
TEST(ArmedSoldierTest, AKillingBulletCreditsTheShooterDropsTheGunAndLetsTheBodyFall) {
    Duel duel;
    HealthScript& victim = duel.TargetHealth();
    victim.health = 3.0f;
    CombatAI::GunScript& gun = *duel.target->GetComponent<CombatAI::GunScript>();
    ASSERT_TRUE(gun.WeaponContainer->gameObject().activeSelf());
    Rigidbody* body = victim.animator->transform().Find("Hips")->gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic()) << "the animation holds the living body";
    // One shot of the shooter's gun at the chest: its bullets strike within the frame.
    Transform* chest = victim.animator->transform().Find("Hips/Spine/HitBox Spine");
    CombatAI::GunScript& shooterGun = *duel.shooter->GetComponent<CombatAI::GunScript>();
    shooterGun.AssignTarget(chest, chest);
    shooterGun.FireOneShot();
    duel.world.RunFrames(1);

    EXPECT_TRUE(victim.dead);
    EXPECT_EQ(duel.match->team1Kills, 1);
    EXPECT_EQ(duel.match->team2Kills, 0);
    EXPECT_EQ(duel.ShooterHealth().kills, 1);
    EXPECT_EQ(duel.match->pickupsDropped, 1);
    EXPECT_FALSE(gun.WeaponContainer->gameObject().activeSelf()) << "the dropped copy takes its place";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(gun.enabled());
    const Ref<Transform> head = victim.animator->transform().Find("Hips/Spine/Head");
    const float standing = head->position().y;
    // The soldier's object goes at once; its body stays and lies on the floor.
    duel.world.RunFor(3.0);
    ASSERT_TRUE(head);
    EXPECT_LT(head->position().y, standing - 0.8f);
}

// The body asks the gun it carries whether it is busy, and switches its spine aim on and off.
TEST(ArmedSoldierTest, TheBodyReadsTheGunAndHoldsTheSpineAim) {
    Duel duel;
    GameObject& soldier = *duel.shooter;
    auto& body = *soldier.GetComponent<CombatAI::AnimationScript>();
    auto& gun = *soldier.GetComponent<CombatAI::GunScript>();
    auto& aim = *soldier.GetComponent<CombatAI::RotateToAimGunScript>();
    EXPECT_EQ(duel.ShooterHealth().gunScript.get(), &gun);
    EXPECT_EQ(duel.ShooterHealth().rotateToAimGunScript.get(), &aim);
    ASSERT_TRUE(body.gun.firing && body.gun.reloading && body.gun.setAiming && body.gun.setStopForCover &&
                body.gun.shouldFireFromCover);
    EXPECT_FALSE(body.gun.firing());
    gun.isFiring = true;
    EXPECT_TRUE(body.gun.firing());
    gun.isReloading = true;
    EXPECT_TRUE(body.gun.reloading());
    body.gun.setAiming(true);
    EXPECT_TRUE(aim.isEnabled);
    body.gun.setAiming(false);
    EXPECT_FALSE(aim.isEnabled);
    body.gun.setStopForCover(true);
    EXPECT_TRUE(aim.stopForCover);
    soldier.GetComponent<CombatAI::BaseScript>()->shouldFireFromCover = false;
    EXPECT_FALSE(body.gun.shouldFireFromCover());
}

// An Assault soldier takes its gun from the guns the player owns at the level's start, through the level's
// gun indices.
TEST(ArmedSoldierTest, AnAssaultSoldierCarriesAGunThePlayerOwns) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    ai_test::Floor();
    GameObject& holder = GameObject::Create("Player Weapons");
    holder.SetActive(false);
    auto& weapons = holder.AddComponent<PlayerWeapons>();
    weapons.enemyGun = {5, 2};
    PlayerWeapons::instance = &weapons;
    GunHooks::levelGunIndexes = [] { return std::vector<int>{0, 1, 2, 3, 12}; };
    SoldierTemplates::Register();
    GameObject* soldier =
        Instantiate(SoldierTemplates::kCampaignSoldier, Vector3::zero, Quaternion::identity);
    ASSERT_NE(soldier, nullptr);
    world.RunFor(1.0);
    auto& gun = *soldier->GetComponent<CombatAI::GunScript>();
    EXPECT_EQ(gun.enemygun, 5) << "the last entry of a longer list is never drawn";
    EXPECT_EQ(gun.currentWeapon, 12);
    EXPECT_EQ(gun.GetCurrentGun(), gun.WeaponContainer->GetChild(12));
    EXPECT_TRUE(gun.GetCurrentGun()->gameObject().activeSelf());
}

}  // namespace
