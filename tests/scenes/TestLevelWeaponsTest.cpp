#include <string>

#include "ai/HealthScript.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/ShellLaunch.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "scenes/LevelPool.h"
#include "scenes/SoldierTemplates.h"
#include "tests/player/PlayerTestWorld.h"

// The test level played with the rig's own guns: every part of a shot's road is the game's, from the
// trigger to the marks, the impact effects and the target's health.
namespace {

class TestLevelWeaponsTest : public PlayerTestWorld {
protected:
    void LoadLevel() {
        Load(LevelSelectionNew::ASSAULT);
        // Past the level's first seconds and the gun's draw.
        world.RunFor(2.5);
    }
    OrvikObjectPool& Pool() { return *OrvikObjectPool::instance; }
    WeaponEffects& Effects() { return *player->WeaponEffectsComponent; }

    void AimAt(const Vector3& point) {
        player->MouseLookComponent->ForceLookAt(point);
        world.RunFrames(2);
    }
    // One shot of the gun in hand at `point`, once its rate allows.
    void ShootAt(const Vector3& point) {
        WeaponBehavior& weapon = Weapon();
        weapon.bulletsLeft = weapon.bulletsPerClip;
        const int before = weapon.bulletsLeft;
        for (int frame = 0; frame < 60 && weapon.bulletsLeft == before; ++frame) {
            AimAt(point);
            weapon.Fire();
        }
        ASSERT_LT(weapon.bulletsLeft, before) << "the gun fired";
    }
    // Marks of the pool's ring that ride on `object`.
    int MarksOn(const GameObject& object) {
        int marks = 0;
        for (const Ref<GameObject>& holder : Pool().objRegistry[PoolSlots::kBulletMarks].pooledObjs)
            if (holder && holder->activeSelf() && holder->transform().parent() == &object.transform())
                ++marks;
        return marks;
    }
    static bool NearPoint(const Ref<GameObject>& impact, const Vector3& point, float within) {
        return impact && impact->activeSelf() &&
               Vector3::Distance(impact->transform().position(), point) < within;
    }
};

TEST_F(TestLevelWeaponsTest, TheLevelsPoolHoldsEveryRingTheWeaponsUse) {
    LoadLevel();
    ASSERT_TRUE(OrvikObjectPool::instance);
    for (int ring = 0; ring < PoolSlots::kCount; ++ring)
        EXPECT_FALSE(Pool().objRegistry[static_cast<std::size_t>(ring)].pooledObjs.empty())
            << "ring " << ring;
}

// Shots at the floor, a wall and the crates leave a mark on what they struck and that surface's impact.
TEST_F(TestLevelWeaponsTest, ShotsLeaveMarksAndImpactsBySurface) {
    struct SurfaceCase {
        const char* object;
        Vector3 aim;
        Ref<GameObject> WeaponEffects::*impact;
    };
    const SurfaceCase cases[] = {
        {"Floor", {0.0f, 0.0f, -8.0f}, &WeaponEffects::dirtImpact},
        {"Wall North", {0.0f, 1.5f, 19.8f}, &WeaponEffects::stoneImpact},
        {"Crate A", {-3.0f, 0.6f, -2.6f}, &WeaponEffects::woodImpact},
        {"Crate C", {6.0f, 1.0f, -5.0f}, &WeaponEffects::metalImpact},
    };
    LoadLevel();
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.object);
        GameObject* object = world.Find(c.object);
        ASSERT_NE(object, nullptr);
        const int before = MarksOn(*object);
        ShootAt(c.aim);
        EXPECT_EQ(MarksOn(*object), before + 1);
        EXPECT_TRUE(NearPoint(Effects().*c.impact, c.aim, 0.6f));
    }
}

// The wooden target wears down by the gun's damage, shot after shot.
TEST_F(TestLevelWeaponsTest, TheTargetBoardWearsDownByTheGunsDamage) {
    LoadLevel();
    GameObject* board = world.Find(TestLevel::kTargetName);
    ASSERT_NE(board, nullptr);
    const auto& target = *board->GetComponent<BreakableObject>();
    for (int shot = 1; shot <= 3; ++shot) {
        ShootAt(TestLevel::kTargetPosition);
        EXPECT_FLOAT_EQ(target.damageTaken, float(shot * Weapon().damage)) << shot;
    }
    EXPECT_EQ(MarksOn(*board), 3);
}

// A soldier of the campaign shot in the chest loses the gun's damage (his trunk takes it as it is), bleeds
// with blood on, and is read as a living enemy by the aim ray until he falls.
TEST_F(TestLevelWeaponsTest, ASoldierShotByTheRigsGunLosesTheRoutedDamage) {
    PlayerPrefs::SetInt("BloodEffect", 1);
    LoadLevel();
    SoldierTemplates::Register();
    const Vector3 feet(0.0f, 0.0f, -6.0f);
    GameObject* soldier = Instantiate(SoldierTemplates::kCampaignSoldier, feet, Quaternion::Euler(0, 180, 0));
    ASSERT_NE(soldier, nullptr);
    Physics::SyncTransforms();
    const auto& health = *soldier->GetComponent<CombatAI::HealthScript>();
    const Vector3 chest = feet + Vector3(0.0f, 1.35f, 0.0f);
    AimAt(chest);
    EXPECT_TRUE(Weapon().IsHit) << "the aim ray rests on an enemy";
    EXPECT_FALSE(Weapon().IsHeadShot);
    const int damage = Weapon().damage;
    ShootAt(chest);
    EXPECT_FLOAT_EQ(health.health, 100.0f - float(damage));
    EXPECT_TRUE(Effects().fleshImpact->activeSelf()) << "blood where the shot struck";
    EXPECT_EQ(MarksOn(*soldier), 0) << "no bullet mark on a soldier";
    for (int shot = 0; shot < 10 && health.health > 0.0f; ++shot)
        ShootAt(chest);
    EXPECT_LE(health.health, 0.0f);
}

// The grenade button throws one of the level's pooled grenades, whose fuse then sets off its charge; the
// level's first visit gave the grenades to throw.
TEST_F(TestLevelWeaponsTest, AThrownGrenadeFliesFromThePoolAndGoesOff) {
    LoadLevel();
    ASSERT_EQ(PlayerPrefs::GetInt("Grenade"), TestLevel::kSeededGrenades);
    PlayerWeapons& inventory = *player->PlayerWeaponsComponent;
    const int inHand = inventory.currentWeapon;
    inventory._ThrowGrenadeButton();
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), TestLevel::kSeededGrenades - 1);
    GameObject* thrown = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (const Ref<GameObject>& grenade : Pool().objRegistry[PoolSlots::kGrenades].pooledObjs)
                if (grenade && grenade->activeSelf()) thrown = grenade.get();
            return thrown != nullptr;
        },
        3.0));
    const Vector3 from = thrown->transform().position();
    world.RunFor(0.3);
    EXPECT_GT(Vector3::Distance(thrown->transform().position(), from), 1.0f) << "it flies";
    ASSERT_TRUE(world.RunUntil([&] { return thrown->GetComponent<GrenadeObject>()->detonated(); }, 5.0));
    EXPECT_GT(thrown->GetComponent<ExplosiveObject>()->damageTaken, 0.0f);
    EXPECT_TRUE(world.RunUntil([&] { return inventory.currentWeapon == inHand; }, 3.0))
        << "the gun comes back";
}

// A case from the level's shell rings, sent out as a gun's numbers say, stays a small case.
TEST_F(TestLevelWeaponsTest, ShellsFromTheLevelsRingsKeepTheirCaseSize) {
    LoadLevel();
    for (const GunData& gun : GunTable::Game().All()) {
        if (!gun.spawnShell) continue;
        SCOPED_TRACE(gun.name);
        GameObject* shell = Pool().SpawnPooledObj(gun.shellRBPoolIndex, Vector3::up, Quaternion::identity);
        ASSERT_NE(shell, nullptr);
        LaunchShell(*shell, gun, Weapon().transform(), Weapon().transform(), false);
        const auto* model = shell->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_LT(model->bounds().extents.magnitude(), 0.1f);
    }
}

}  // namespace
