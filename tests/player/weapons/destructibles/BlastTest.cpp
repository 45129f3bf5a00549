/*
 * Sets off explosives among soldiers, props, walls and characters, and checks who is hurt, by how
 * much and what is counted. The expected damage is 200 × (1 − distance / 7), with the distance
 * taken to the nearest part of each victim, and nothing beyond 7 m. Victims with several colliders
 * must be hurt once, so most expected values are the result of a single hit. A blast comes a short
 * delay after the hit points run out, so tests run time between the damage and the checks.
 */
#include <cmath>

#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/destructibles/BlastHooks.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/CS_HitBox.h"
#include "player/weapons/hits/CharacterDamage.h"
#include "player/weapons/hits/HitRouting.h"
#include "player/weapons/hits/LocationDamage.h"
#include "tests/player/weapons/destructibles/BlastFixture.h"

namespace {

using BlastTest = BlastFixture;

// A barrel of 200 damage and radius 7 hurts a soldier of three parts once, by the fall-off of his
// nearest part, and counts a kill only when the blast ends his life.
TEST_F(BlastTest, ASoldierIsHurtOnceByHisNearestPartAndCountedOnceWhenKilled) {
    struct DistanceCase {
        float distance;
        float health;  // after the blast
        int kills;
    };
    // At 3.5 m half the damage is left, 100, which just kills. At 6.5 m it is about 14.3, leaving
    // 85.7. The distance goes to the centre of the trunk: measured to the face of its box, at 6.3
    // m, the loss would be 20.
    const DistanceCase cases[] = {
        {3.5f, 0.0f, 1},
        {6.5f, 100.0f - 200.0f * (1.0f - 6.5f / 7.0f), 0},
        {7.5f, 100.0f, 0},
    };
    float x = 0.0f;
    int killsBefore = 0;
    for (const DistanceCase& c : cases) {
        // Each case is set 100 m further along, out of reach of what the earlier ones left behind.
        x += 100.0f;
        ExplosiveObject& barrel = Explosive("Explosive Barrel", {x, 1.2f, 0.0f});
        ASSERT_TRUE(barrel.IsSetUp());
        CombatAI::HealthScript& soldier = Soldier("Soldier", {x + c.distance, 1.2f, 0.0f});
        SetOff(barrel);
        EXPECT_NEAR(soldier.health, c.health, 1e-3f) << c.distance;
        // The level's count runs on over the cases, so the difference is checked; LastBlastKills()
        // is for the one blast.
        EXPECT_EQ(BarrelKills() - killsBefore, c.kills) << c.distance;
        EXPECT_EQ(barrel.LastBlastKills(), c.kills) << c.distance;
        killsBefore = BarrelKills();
    }
    EXPECT_EQ(killsReported, 1) << "the level hears of the one death";
    EXPECT_EQ(GrenadeKills(), 0);
}

// The blast takes the parts as they are, for itself only: a head shot after it is still a head shot.
TEST_F(BlastTest, TheHeadStaysAHeadAfterABlast) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    // At 6 m the blast takes about 28.6, so he lives and can be shot afterwards.
    CombatAI::HealthScript& soldier = Soldier("Soldier", {6.0f, 1.2f, 0.0f});
    CombatAI::HitBox& head = PartOf(soldier, 0);
    SetOff(barrel);
    ASSERT_GT(soldier.health, 0.0f);
    EXPECT_EQ(head.damageMultiplyer, 2.0f);
    const float before = soldier.health;
    // The head's factor of 2 turns 10 into 20, which shows that the blast left the factor in
    // place.
    head.Damage(10.0f, RaycastHit{});
    EXPECT_EQ(soldier.health, before - 20.0f);
}

TEST_F(BlastTest, TheBodiesOfTheDeadCountNoKill) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    // At 2 m the blast deals about 143, enough to kill a living soldier, so only his being dead
    // already keeps the counts at 0.
    CombatAI::HealthScript& corpse = Soldier("Soldier", {2.0f, 1.2f, 0.0f});
    corpse.health = 0.0f;
    corpse.dead = true;
    SetOff(barrel);
    EXPECT_EQ(BarrelKills(), 0);
    EXPECT_EQ(killsReported, 0);
}

// An explosive whose name lacks "Barrel" is a grenade's blast; several soldiers each count once.
TEST_F(BlastTest, AGrenadeBlastCountsAGrenadeKillPerSoldierKilled) {
    ExplosiveObject& grenade = Explosive("Grenade(Clone)", {0.0f, 1.2f, 0.0f});
    // A and B at 2 m take about 143 and die; C at 6 m takes about 28.6 and lives, so the count
    // must be 2 and not 3.
    Soldier("Soldier A", {2.0f, 1.2f, 0.0f});
    Soldier("Soldier B", {-2.0f, 1.2f, 0.0f});
    Soldier("Soldier C", {0.0f, 1.2f, 6.0f});
    SetOff(grenade);
    EXPECT_EQ(GrenadeKills(), 2);
    EXPECT_EQ(BarrelKills(), 0);
    EXPECT_EQ(killsReported, 2);
}

// In a Sniper level the blast hurts but counts nothing.
TEST_F(BlastTest, OnlyAssaultCountsBlastKillsOfSoldiers) {
    // Changed after SetUp() has made the level manager and before the barrel starts, so the
    // explosive still works and only the counting differs.
    LevelSelectionNew::modeSelection = LevelSelectionNew::SNIPER;
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    CombatAI::HealthScript& soldier = Soldier("Soldier", {2.0f, 1.2f, 0.0f});
    SetOff(barrel);
    EXPECT_TRUE(soldier.dead);
    EXPECT_EQ(BarrelKills(), 0);
}

// The wall covers one side only. The open box on the other side shows that the blast does push,
// and the far one that the push ends with the radius.
TEST_F(BlastTest, AWallShieldsFromDamageAndPush) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    // Spans z from -2 to 2 and y from 0 to 3, so it crosses the lines to all three of the
    // soldier's parts and to the box at z 1, whose line passes the wall at about z 0.67.
    Wall({2.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 4.0f});
    CombatAI::HealthScript& hidden = Soldier("Hidden Soldier", {4.0f, 1.2f, 0.0f});
    Rigidbody& shielded = LooseBox({3.0f, 1.2f, 1.0f});
    Rigidbody& open = LooseBox({-3.0f, 1.2f, 0.0f});
    // No wall stands before this one; at 7.5 m it is simply out of the 7 m reach.
    Rigidbody& far = LooseBox({-7.5f, 1.2f, 0.0f});
    SetOff(barrel);
    EXPECT_EQ(hidden.health, 100.0f);
    EXPECT_EQ(shielded.velocity(), Vector3::zero);
    EXPECT_EQ(far.velocity(), Vector3::zero);
    EXPECT_LT(open.velocity().x, -0.5f) << "thrown away from the blast";
}

TEST_F(BlastTest, TheBlastSetsOffExplosivesAndBreaksPropsAroundIt) {
    ExplosiveObject& first = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    ExplosiveObject& second = Explosive("Explosive Barrel 2", {3.0f, 1.2f, 0.0f});
    GameObject& crate = GameObject::Create("Crate");
    // On the far side from the second barrel, so neither stands in the other's way. At 1.5 m it
    // takes about 157.
    crate.transform().SetPosition({-1.5f, 1.2f, 0.0f});
    crate.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    auto& breakable = crate.AddComponent<BreakableObject>();
    Physics::SyncTransforms();
    // 9 m from the first barrel but 6 m from the second, so only the second blast can hurt him, by
    // about 28.6.
    CombatAI::HealthScript& soldier = Soldier("Soldier", {9.0f, 1.2f, 0.0f});
    SetOff(first);
    EXPECT_TRUE(breakable.broken) << "157 of its 150";
    EXPECT_TRUE(second.detonated) << "114 of its 100";
    EXPECT_EQ(soldier.health, 100.0f) << "beyond the first blast";
    // The second barrel's own delay began when the first blast hit it, so its blast comes only
    // during this wait.
    world.RunFor(second.damageDelay + 0.05);
    EXPECT_LT(soldier.health, 100.0f) << "the second blast reaches him";
}

// The player and the kit's characters, whatever number of their colliders the blast reaches, are hurt
// once, by the nearest.
TEST_F(BlastTest, ThePlayerAndKitCharactersAreHurtOnce) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    GameObject& body = GameObject::Create("FPS Player");
    body.SetActive(false);
    body.layer = 11;
    auto& player = body.AddComponent<FPSPlayer>();
    // The player's frame code stays off, so nothing but the blast changes hitPoints.
    player.SetEnabled(false);
    body.transform().SetPosition({0.0f, 1.2f, 3.5f});
    body.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
    GameObject& arm = GameObject::Create("Arm");
    arm.layer = 11;
    arm.transform().SetParent(&body.transform(), false);
    // The arm is about 3.54 m from the barrel against the body's 3.5. If it counted as well, the
    // player would lose about 199 instead of 100.
    arm.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    arm.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    body.SetActive(true);

    GameObject& kit = GameObject::Create("Kit Character");
    kit.layer = 13;
    kit.transform().SetPosition({0.0f, 1.2f, -3.5f});
    kit.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& character = kit.AddComponent<CharacterDamage>();
    // The character and both limbs name the same ai, which marks their three colliders as one
    // victim.
    character.ai = &character;
    character.hitPoints = 1000.0f;  // lives through the blast, so its loss can be read
    std::vector<LocationDamage*> parts;
    for (float side : {-0.6f, 0.6f}) {
        GameObject& limb = GameObject::Create("Limb");
        limb.layer = 13;
        limb.transform().SetParent(&kit.transform(), false);
        limb.transform().SetLocalPosition({side, 0.0f, 0.0f});
        limb.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        auto& part = limb.AddComponent<LocationDamage>();
        part.ai = &character;
        parts.push_back(&part);
    }
    Physics::SyncTransforms();
    const float nearest = 100.0f;  // 200 × (1 − 3.5 / 7)
    const float before = player.hitPoints;
    SetOff(barrel);
    EXPECT_NEAR(before - player.hitPoints, nearest, 1e-3f);
    // A limb keeps what it took in its own damageTaken, so the losses of all three are added up:
    // together they must come to one hit of 100, whichever collider received it.
    EXPECT_NEAR(1000.0f - character.hitPoints + parts[0]->damageTaken + parts[1]->damageTaken, nearest, 1e-3f);
}

// A cover enemy's parts: one hurt per enemy, a kill counted when the blast ends a life.
TEST_F(BlastTest, ACoverEnemyIsHurtOnceAndItsBlastKillCounted) {
    // Passes each hit on to a health value shared by the enemy's parts, so a second hit on the
    // same enemy would show in the sum.
    struct CoverPart : CS_HitBox {
        float* health = nullptr;
        void Damage(float damage) override {
            CS_HitBox::Damage(damage);
            *health -= damage;
        }
    };
    LevelSelectionNew::modeSelection = LevelSelectionNew::COVERSTRIKE;
    float enemyHealth = 120.0f;
    GameObject& enemy = GameObject::Create("Cover Enemy");
    // Returns the same pointer for all three parts, which is how the blast knows them as one
    // enemy.
    BlastHooks::coverEnemyOf = [&](CS_HitBox&) { return static_cast<const void*>(&enemy); };
    // Lets the blast see the enemy's health, and so whether a life ended.
    BlastHooks::coverEnemyHealth = [&](CS_HitBox&) { return enemyHealth; };
    for (float height : {0.7f, 1.2f, 1.7f}) {
        GameObject& part = GameObject::Create("Cover Part");
        part.transform().SetParent(&enemy.transform(), false);
        part.transform().SetPosition({1.0f, height, 0.0f});
        part.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        part.AddComponent<CoverPart>().health = &enemyHealth;
    }
    Physics::SyncTransforms();
    ExplosiveObject& grenade = Explosive("Grenade", {0.0f, 1.2f, 0.0f});
    SetOff(grenade);
    // The middle part is nearest, at 1 m, and takes about 171.4, leaving about -51.4. Hits on the
    // other two parts would take it far lower.
    EXPECT_NEAR(enemyHealth, 120.0f - 200.0f * (1.0f - 1.0f / 7.0f), 1e-3f);
    EXPECT_EQ(GrenadeKills(), 1);
}

TEST_F(BlastTest, AnExplosiveWhereNoLevelRunsNeverGoesOff) {
    // Removed before the explosive is made, so that it finds no level when it starts. level is no
    // longer valid from here, so the kill counts cannot be read.
    Object::DestroyImmediate(&level->gameObject());
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    CombatAI::HealthScript& soldier = Soldier("Soldier", {2.0f, 1.2f, 0.0f});
    EXPECT_FALSE(barrel.IsSetUp());
    // Runs the usual damage and delay; since the barrel was not set up, neither a blast nor its
    // sound may follow.
    SetOff(barrel);
    EXPECT_EQ(soldier.health, 100.0f);
    EXPECT_FALSE(barrel.audioPlayed);
}

TEST_F(BlastTest, AnExplosiveGoesOffOnceAfterItsDelayAndIsRemovedWhenItsSoundEnds) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 0.0f});
    // The reference turns false once the object is destroyed; barrel itself must not be used after
    // that.
    Ref<GameObject> object = &barrel.gameObject();
    CombatAI::HealthScript& soldier = Soldier("Soldier", {5.0f, 1.2f, 0.0f});
    barrel.ApplyDamage(60.0f);
    world.RunFor(0.5);
    EXPECT_FALSE(barrel.detonated) << "40 hit points left";
    // 60 + 40 uses up the 100 hit points, and the delay starts now.
    barrel.ApplyDamage(40.0f);
    // The delay is longer than this 0.1 s and over by the end of the next 0.15 s, so the health is
    // read once on each side of the blast.
    world.RunFor(0.1);
    EXPECT_EQ(soldier.health, 100.0f) << "the blast waits its delay";
    world.RunFor(0.15);
    const float afterBlast = soldier.health;
    EXPECT_LT(afterBlast, 100.0f);
    // Damage after the blast, while the sound still plays, must not start a second one.
    barrel.ApplyDamage(100.0f);
    world.RunFor(0.3);
    EXPECT_FALSE(object) << "gone once its sound has played";
    EXPECT_EQ(soldier.health, afterBlast) << "one blast only";
}

// A charge with a pool index is reset after its blast and not destroyed, so the same reference can
// still be read at the end.
TEST_F(BlastTest, APooledChargeComesBackAsNew) {
    ExplosiveObject& grenade = Explosive("Grenade", {0.0f, 1.2f, 0.0f});
    // Both values are lowered, as initialHitPoints is what the reset restores: the 1.0 below shows
    // that it took place.
    grenade.hitPoints = grenade.initialHitPoints = 1.0f;
    grenade.objectPoolIndex = 5;
    SetOff(grenade);
    // Gives the sound time to end, since the reset comes after it.
    world.RunFor(0.3);
    EXPECT_FALSE(grenade.detonated);
    EXPECT_EQ(grenade.hitPoints, 1.0f);
    EXPECT_TRUE(grenade.GetComponent<BoxCollider>()->enabled()) << "a pooled charge keeps its collider";
}

// The player's shots wear a barrel down through the hit routing; the one that empties it sets it off.
TEST_F(BlastTest, ShotsAtABarrelSetItOffAndItsBlastKillsTheSoldiersRoundIt) {
    ExplosiveObject& barrel = Explosive("Explosive Barrel", {0.0f, 1.2f, 10.0f});
    // At 2 m he takes about 143, and Soldier B at about 2.24 m takes about 136, so both die in the
    // one blast.
    CombatAI::HealthScript& left = Soldier("Soldier A", {-2.0f, 1.2f, 10.0f});
    CombatAI::HealthScript& right = Soldier("Soldier B", {2.0f, 1.2f, 11.0f});
    GameObject& holder = GameObject::Create("Rifle");
    // The weapon only supplies its damage to the routing; being inactive, it does not fire by
    // itself.
    holder.SetActive(false);
    auto& weapon = holder.AddComponent<WeaponBehavior>();
    weapon.damage = 40;
    RaycastHit hit;
    // The hit is written by hand with no ray cast: the point is on the barrel's near face, 0.4 m
    // before its centre, and the normal faces the shooter.
    hit.collider = barrel.GetComponent<BoxCollider>();
    hit.point = barrel.transform().position() - Vector3(0.0f, 0.0f, 0.4f);
    hit.normal = Vector3(0.0f, 0.0f, -1.0f);
    // At 40 a shot the barrel goes from 100 to 60 to 20 and is used up by the third.
    for (int shot = 1; shot <= 3; ++shot) {
        HitRouting::HitObject(weapon, hit, Vector3::forward, false);
        EXPECT_EQ(barrel.detonated, shot == 3) << shot;
    }
    // The soldiers die only now: the third shot starts the delay, and the blast follows it.
    world.RunFor(barrel.damageDelay + 0.05);
    EXPECT_TRUE(left.dead);
    EXPECT_TRUE(right.dead);
    EXPECT_EQ(BarrelKills(), 2);
    EXPECT_EQ(killsReported, 2);
}

}  // namespace
