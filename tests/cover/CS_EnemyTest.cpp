// A cover-mode enemy at its post: when it fires, how hard it hits, its reloads, grenades and ducking, and
// its death.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/GameManager.h"
#include "cover/CS_HitBox.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "tests/cover/CoverArena.h"

namespace {

using CoverStrike::CS_Enemy;
using State = CS_Enemy::AIState;

// One frame at 30 a second, the unit for the timing tolerances below.
constexpr float kFrame = 1.0f / 30.0f;

// Runs until the enemy's magazine drops below `bullets`; the time it took, or a negative time.
double UntilShot(CoverArena& arena, const CS_Enemy& enemy, int bullets, double timeout) {
    // Measured on the game clock, so the result is only as fine as a frame. A timeout gives -1,
    // which callers must rule out before using the time. If the magazine is already below the
    // given count, the answer is about zero.
    const double began = Time::timeAsDouble;
    if (!arena.world.RunUntil([&] { return enemy.bulletsPerMagzine < bullets; }, timeout)) return -1.0;
    return Time::timeAsDouble - began;
}

// A body part hit at its face value (not the head).
CoverStrike::CS_HitBox* Trunk(CS_Enemy& enemy) {
    // Takes the first part whose multiplier is exactly 1, so damage dealt to it comes off the
    // enemy's HP unchanged. With no such part the result is null, and callers assert on it.
    std::vector<CoverStrike::CS_HitBox*> parts;
    enemy.gameObject().GetComponentsInChildren<CoverStrike::CS_HitBox>(parts);
    for (auto* p : parts)
        if (p->damageMultiplyer == 1) return p;
    return nullptr;
}

// How long the player stands and then walks before he stops. fullHold selects the check: a wait of
// about 1.5 s, or merely one clearly shorter.
struct WalkCase {
    const char* name;
    double standBefore;
    double walk;
    bool fullHold;
};

class EnemyFireHoldTest : public ::testing::TestWithParam<WalkCase> {};

// Every tick while the player walks clears the fire; every tick while he stands puts the release 1.5 s
// ahead, so a long walk holds the fire for 1.5 s after he stops and a short one may not.
TEST_P(EnemyFireHoldTest, NoShotWhileThePlayerWalksAndTheFirstComesAfterTheHold) {
    const WalkCase& c = GetParam();
    CoverArena arena;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    ASSERT_TRUE(arena.UntilFiring(enemy));
    arena.world.RunFor(c.standBefore);
    arena.Stand(true);
    // The count is taken as the walk begins. It must be the same when the walk ends, and the same
    // number then serves to recognise the first shot afterwards.
    const int before = enemy.bulletsPerMagzine;
    arena.world.RunFor(c.walk);
    EXPECT_EQ(enemy.bulletsPerMagzine, before) << "no shot while he walks";
    EXPECT_FALSE(enemy.canFire);
    arena.Stand(false);
    const double waited = UntilShot(arena, enemy, before, 4.0);
    // This must stop the test on a timeout, because -1 would otherwise pass the upper bound of the
    // short walk.
    ASSERT_GE(waited, 0.0) << "fire resumes";
    // The tolerance is two frames plus one shot interval at 15 shots a second, 0.067 + 0.067, or
    // about 0.13 s either way.
    if (c.fullHold)
        EXPECT_NEAR(waited, 1.5, 2 * kFrame + 1.0 / 15.0);
    else
        EXPECT_LT(waited, 1.4);
}

INSTANTIATE_TEST_SUITE_P(Walks, EnemyFireHoldTest,
                         ::testing::Values(WalkCase{"LongWalk", 0.0, 2.0, true},
                                           WalkCase{"ShortWalkAfterStandingLong", 3.0, 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyFireTest, ACrouchedPlayerTakesHalfOfEachHitAndAStandingOneTheWholeHit) {
    CoverArena arena;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    ASSERT_TRUE(arena.UntilFiring(enemy));
    EXPECT_NEAR(enemy.damage, 7.0f / 63.0f, 1e-5f) << "level 7 at the seeded difficulty";
    // The enemy may be in its firing state while its fire is still held. Waiting for canFire keeps
    // the hold out of the half second measured below.
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy.canFire; }, 3.0));
    for (const bool crouched : {true, false}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        arena.Crouch(crouched);
        // One frame lets the change of posture take hold before the readings, so a hit at the old
        // rate does not enter the average.
        arena.world.RunFrames(1);
        const float hp = arena.body->hitPoints;
        const int bullets = enemy.bulletsPerMagzine;
        // Half a second at 15 shots a second is about 7 shots, so both passes fit within one
        // magazine of 30. A reload in between would spoil the count, which is simply the drop in
        // bullets.
        arena.world.RunFor(0.5);
        const int shots = bullets - enemy.bulletsPerMagzine;
        // Guards the division below against zero and leaves enough shots for an average. With
        // damage at 7/63, about 0.111, a crouched player should lose about 0.056 a shot.
        ASSERT_GT(shots, 3);
        const float perShot = (hp - arena.body->hitPoints) / static_cast<float>(shots);
        EXPECT_NEAR(perShot, crouched ? enemy.damage * 0.5f : enemy.damage, 1e-4f);
    }
}

TEST(EnemyFireTest, ThirtyBulletsAtFifteenAShotReloadEveryTwoSecondsOfFire) {
    CoverArena arena;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    ASSERT_TRUE(arena.UntilFiring(enemy));
    // The magazine holds 30, so the first drop below 30 marks the first shot and starts the
    // measurement.
    ASSERT_GE(UntilShot(arena, enemy, 30, 3.0), 0.0);
    const double firstShot = Time::timeAsDouble;
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState == State::standingReload; }, 4.0));
    // From the first shot to the thirtieth there are 29 intervals of 1/15 s, about 1.93 s, which
    // the tolerance of 0.15 s around 2.0 takes in.
    EXPECT_NEAR(Time::timeAsDouble - firstShot, 2.0, 0.15) << "30 shots at 15 a second";
    EXPECT_EQ(enemy.bulletsPerMagzine, 0);
    const double reloadStart = Time::timeAsDouble;
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState == State::standingFire; }, 2.0));
    EXPECT_NEAR(Time::timeAsDouble - reloadStart, 1.5, 2 * kFrame) << "the reload time";
    // 29 is accepted as well as 30, because a shot may already fall in the frame in which firing
    // resumes.
    EXPECT_GE(enemy.bulletsPerMagzine, 29) << "a full magazine after the reload";
}

TEST(EnemyFireTest, WithACoverSlotTheEnemyCrouchesToReloadAndEngagesFromCoverFirst) {
    CoverArena arena;
    // The slot is available but ducking is switched off, so a crouch seen later comes from the
    // reload and not from a roll for cover. Without a slot, as in the test before, the enemy
    // reloads standing.
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20), [](CS_Enemy& e) {
        e.isCoverAvailable = true;
        e.canTakeCover = false;
    });
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy.destinationReached; }, 3.0));
    EXPECT_EQ(enemy._AIState, State::cover) << "arrives in its slot and engages from it";
    ASSERT_TRUE(arena.UntilFiring(enemy, 3.5)) << "stands to fire within 1 to 3 s";
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState == State::crouchReload; }, 6.0));
}

TEST(EnemyFireTest, AGrenadeThrownInAShotExcludesDuckingInTheSameShot) {
    CoverArena arena;
    // Both odds are 1, so each roll must succeed and the outcome does not depend on random
    // numbers. What remains to be seen is which of the two is tried first.
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20), [](CS_Enemy& e) {
        e.isCoverAvailable = true;
        e.canThrowGrenade = true;
        e.canTakeCover = true;
        e.oddsToSecondaryFire = 1.0f;
        e.oddsToCover = 1.0f;
    });
    ASSERT_TRUE(arena.UntilFiring(enemy, 6.0));
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState != State::standingFire; }, 3.0));
    EXPECT_EQ(enemy._AIState, State::grenade) << "the grenade goes first and the duck is not rolled";
    EXPECT_FALSE(enemy.canThrowGrenade) << "the cooldown started";
    // Just past the throw at 0.25 s, while the enemy is still in its grenade state. The thrown
    // grenade is found by the template's name with the suffix that copies get.
    arena.world.RunFor(0.3);
    EXPECT_NE(GameObject::Find(std::string(CoverTemplates::kGrenade) + "(Clone)"), nullptr)
        << "thrown at 0.25 s";
    EXPECT_EQ(enemy._AIState, State::grenade);
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState == State::cover; }, 1.0))
        << "the next shot, with the grenade cooling down, ducks";
    EXPECT_TRUE(enemy.canTakeCover) << "the duck's cooldown starts as it ends";
    // canTakeCover is still true while the enemy ducks and false once it stands to fire again, so
    // the two checks around this wait show that the cooldown belongs to the end of the duck.
    ASSERT_TRUE(arena.world.RunUntil([&] { return enemy._AIState == State::standingFire; }, 5.1));
    EXPECT_FALSE(enemy.canTakeCover);
}

TEST(EnemyDeathTest, TheKillingHitCountsTheKillDropsTheGunFallsAndTheBodyGoesAfterItsStay) {
    CoverArena arena;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    // Ten enemies in the level keep this one kill from completing it.
    manager.totalEnemies = 10;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    ASSERT_TRUE(arena.UntilFiring(enemy));
    GameObject* root = &enemy.gameObject();
    CoverStrike::CS_HitBox* part = Trunk(enemy);
    ASSERT_TRUE(part);
    // On a part with multiplier 1 the first hit leaves 100 - 60 = 40 HP and the second kills. The
    // third must change nothing, or one enemy could count twice.
    part->Damage(60.0f);
    EXPECT_FALSE(enemy.isEnemyDead);
    part->Damage(60.0f);
    EXPECT_TRUE(enemy.isEnemyDead);
    EXPECT_EQ(manager.enemyKilled, 1);
    part->Damage(60.0f);
    EXPECT_EQ(manager.enemyKilled, 1) << "a dead enemy dies once";
    EXPECT_FALSE(enemy.enabled());
    EXPECT_FALSE(enemy.weaponObject->activeSelf());
    EXPECT_NE(GameObject::Find(std::string(CoverTemplates::kDroppedRifle) + "(Clone)"), nullptr);
    ASSERT_FALSE(enemy.rigidbodies.empty());
    EXPECT_FALSE(enemy.rigidbodies.front()->isKinematic()) << "the body falls";
    const int bullets = enemy.bulletsPerMagzine;
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> body(root);
    // 9.8 s and then 0.4 s more bracket a stay of about 10 s: the body must be there before and
    // gone after. The assert in between also protects the read of the bullets, since the enemy is
    // a component of that body.
    arena.world.RunFor(9.8);
    ASSERT_TRUE(body) << "the body stays its time";
    EXPECT_EQ(enemy.bulletsPerMagzine, bullets) << "the dead fire no more";
    arena.world.RunFor(0.4);
    EXPECT_FALSE(body) << "and then goes";
}

TEST(EnemyDeathTest, AHeadPlaysItsHeadShotOnceAndHitsByItsMultiplier) {
    CoverArena arena;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    manager.totalEnemies = 10;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    arena.world.RunFrames(1);
    CoverStrike::CS_HitBox* head = nullptr;
    std::vector<CoverStrike::CS_HitBox*> parts;
    enemy.gameObject().GetComponentsInChildren<CoverStrike::CS_HitBox>(parts);
    // The head is recognised by a multiplier above 1, the opposite of what Trunk looks for.
    for (auto* p : parts)
        if (p->damageMultiplyer > 1) head = p;
    ASSERT_TRUE(head);
    // Two hits, each costing 10 times the multiplier, show that the damage counts both times while
    // the head shot is counted once.
    head->Damage(10.0f);
    head->Damage(10.0f);
    EXPECT_FLOAT_EQ(enemy.HP, 100.0f - 2 * 10.0f * static_cast<float>(head->damageMultiplyer));
    EXPECT_EQ(manager.headShot, 1) << "once per enemy";
}

// left counts the living enemies before the hit, this one included, so 1 means that the enemy
// being hit is the last.
struct LastEnemyCase {
    const char* name;
    int left;
    float damage;
    bool slowMotion;
};

class LastEnemyHitTest : public ::testing::TestWithParam<LastEnemyCase> {};

TEST_P(LastEnemyHitTest, OnlyTheLastEnemysKillingHitStartsBulletTime) {
    const LastEnemyCase& c = GetParam();
    CoverArena arena;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    manager.totalEnemies = 5;
    // With five in all, left = 1 gives four killed and left = 2 gives three.
    manager.enemyKilled = 5 - c.left;
    // The count is not what this test looks at: the level does not complete under it.
    manager.isLevelCompleted = true;
    // The manager needs the player wired, as bullet time is read from him after the hit.
    manager.fpsPlayer = arena.body;
    CS_Enemy& enemy = arena.Enemy(Vector3(0, 0, 20));
    arena.world.RunFrames(1);
    CoverStrike::CS_HitBox* trunk = Trunk(enemy);
    ASSERT_TRUE(trunk);
    trunk->Damage(c.damage);
    arena.world.RunFrames(1);
    EXPECT_EQ(arena.body->bulletTimeActive, c.slowMotion);
}

// A hit of 150 exceeds the 100 HP and kills, while 40 leaves 60. The three cases thus separate the
// two requirements: the enemy must be the last and the hit must kill it.
INSTANTIATE_TEST_SUITE_P(Hits, LastEnemyHitTest,
                         ::testing::Values(LastEnemyCase{"LastEnemyKilled", 1, 150.0f, true},
                                           LastEnemyCase{"LastEnemyWounded", 1, 40.0f, false},
                                           LastEnemyCase{"TwoLeftOneKilled", 2, 150.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
