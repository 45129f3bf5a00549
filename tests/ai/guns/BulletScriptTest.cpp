/*
 * Checks what damage a bullet deals in each game mode, whom it reaches, and what happens to the
 * bullet and its impact afterwards. The first test calls the damage formula directly; the others
 * make a TestWorld, register templates and mostly let a gunner fire at a target. The usual order
 * is controller, bullet template, gunner, Engage, one frame, then FireOneShot. Damage to the
 * player or a hit box is caught by the Recorder, which takes the place of the game's hooks, while
 * a plain object gets a "Damage" message instead. Later tests follow reuse from the pool,
 * lifetime, physical push, impact effects and homing rockets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/guns/AIShotPool.h"
#include "ai/guns/BulletDamage.h"
#include "ai/guns/BulletScript.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/ShotLifetime.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/MenuKeys.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/ai/guns/GunRange.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::BulletDamage;
using CombatAI::BulletDamageInputs;
using CombatAI::BulletScript;
using CombatAI::GunScript;
using namespace gun_range;

struct DamageCase {
    const char* name;
    int mode;
    float templateDamage;
    // Filled in braces as level count, difficulty and remote bonus, in that order.
    BulletDamageInputs in;
    float expected;
};

// In Assault the level count is divided by 70 minus the difficulty, and the remote bonus takes the
// place of the added 1 instead of joining it: level 20 at difficulty 30 gives 20 / 40 = 0.5, plus
// 1 without a bonus or plus 12 with a bonus of 12. A negative bonus falls back to 1, and one of
// 500 counts as 30. At difficulty 69.5 the divisor would be 0.5, so it is raised to 1 and the
// result is 20 + 1 = 21.
TEST(BulletDamageTest, EachModeWorksTheBulletsDamageOutItsOwnWay) {
    const DamageCase cases[] = {
        {"free-for-all", LevelSelectionNew::FREEFORALL, 16, {23, 0, 0}, 9},
        {"battle royale", LevelSelectionNew::BR, 16, {4, 0, 0}, 5},
        {"team match", LevelSelectionNew::MULTIPLAYER, 16, {23, 0, 0}, 8},
        {"sniper squares the template", LevelSelectionNew::SNIPER, 3, {23, 50, 9}, 9},
        {"cover mode keeps the template", LevelSelectionNew::COVERSTRIKE, 16, {23, 50, 9}, 16},
        {"assault, no remote bonus", LevelSelectionNew::ASSAULT, 16, {20, 30, 0}, 20.0f / 40.0f + 1},
        {"assault, remote bonus", LevelSelectionNew::ASSAULT, 16, {20, 30, 12}, 20.0f / 40.0f + 12},
        {"assault, remote bonus capped", LevelSelectionNew::ASSAULT, 16, {20, 30, 500}, 20.0f / 40.0f + 30},
        {"assault, negative remote", LevelSelectionNew::ASSAULT, 16, {20, 30, -4}, 20.0f / 40.0f + 1},
        // At the ceiling of difficulty (and beyond) the level count is divided by one, never by 0 or less.
        {"assault, difficulty 70", LevelSelectionNew::ASSAULT, 16, {20, 70, 0}, 21},
        {"assault, difficulty 95", LevelSelectionNew::ASSAULT, 16, {20, 95, 0}, 21},
        {"assault, difficulty 69.5", LevelSelectionNew::ASSAULT, 16, {20, 69.5f, 0}, 21},
    };
    // The case name goes into each failure message, since all rows share this one expectation.
    for (const DamageCase& c : cases)
        EXPECT_FLOAT_EQ(BulletDamage::ForMode(c.mode, c.templateDamage, c.in), c.expected) << c.name;
}

/// A hit box of a soldier that is not shooting, standing in the line of fire.
GameObject& Dummy(const std::string& name, int team, const Vector3& floorPoint) {
    // The object stays inactive until its team and collider are in place, so nothing on it wakes
    // with half its setup. Its centre is 1 m above the floor point and the capsule is 2.2 m high,
    // which covers the 1.4 m height at which a range gun fires.
    GameObject& root = GameObject::Create(name);
    root.SetActive(false);
    root.transform().SetPosition(floorPoint + Vector3(0, 1, 0));
    root.AddComponent<CombatAI::HealthScript>().teamID = team;
    GameObject& body = ai_test::Child(root, name + " Body", Vector3::zero);
    ai_test::HitBox(body);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.2f);
    root.SetActive(true);
    // Brings the physics scene up to date with the new position, so a ray cast before the next
    // physics step can find the capsule.
    Physics::SyncTransforms();
    return root;
}

/// Takes the "Damage" message of a crate.
class DamageTaker : public Behaviour {
public:
    // A running sum, so a bullet that delivered its damage twice would show as double the expected
    // value.
    float taken = 0.0f;
    const MessageTable& Messages() const override {
        // Starts from the base class's table and adds one entry, so the messages Behaviour handles
        // keep working. The table is static and built once for all instances.
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("Damage", &DamageTaker::Damage)});
        return table;
    }
    void Damage(float d) { taken += d; }
};

// Enemy and ally are meant from the gunner's side: the gunner is team 2, so the enemy dummy is
// team 1 and the ally dummy team 2.
enum class Struck { Player, EnemyHitBox, AllyHitBox, FriendTaggedPlayer, Crate };

struct RouteCase {
    const char* name;
    int mode;
    // Whether a MultiPlayerManager exists when the shot is fired. In the team match this decides
    // whether a hit on the player carries the shooter's record.
    bool matchManager;
    Struck struck;
    float templateDamage;
    /// What reaches the hooks: the damage (0: nothing), to the player, with statistics.
    float damage;
    // This and the next field are not checked in rows whose damage is 0, because no hurt is
    // recorded there.
    bool player;
    bool withStatistics;
};

// Level count 23, difficulty 20, no remote value: 23 ÷ 50 + 1 in Assault.
TEST(BulletScriptTest, WhatABulletStrikesTakesTheDamageOfTheMode) {
    // This is 1.46 before the target is considered. The player takes it divided by 1.5, about
    // 0.97, and cover mode divides by 1.5 as well, while the Sniper row for the player expects the
    // full 9.
    const float assault = 23.0f / 50.0f + 1.0f;
    // In free-for-all a hit on the gunner's own team still reaches the hook, with the shooter's
    // record attached, so sparing team mates is left to whatever handles the hook. In Sniper the
    // bullet itself holds back, and the hook is not called for an ally.
    const RouteCase cases[] = {
        {"FFA player", LevelSelectionNew::FREEFORALL, false, Struck::Player, 16, 9, true, true},
        {"FFA hit box", LevelSelectionNew::FREEFORALL, false, Struck::EnemyHitBox, 16, 9, false, true},
        {"FFA own team's hit box", LevelSelectionNew::FREEFORALL, false, Struck::AllyHitBox, 16, 9, false,
         true},
        {"TDM player, no match", LevelSelectionNew::MULTIPLAYER, false, Struck::Player, 16, 8, true, false},
        {"TDM player in a match", LevelSelectionNew::MULTIPLAYER, true, Struck::Player, 16, 8, true, true},
        {"TDM hit box in a match", LevelSelectionNew::MULTIPLAYER, true, Struck::EnemyHitBox, 16, 8, false,
         true},
        {"TDM friend", LevelSelectionNew::MULTIPLAYER, true, Struck::FriendTaggedPlayer, 16, 0, true, false},
        {"Sniper player", LevelSelectionNew::SNIPER, false, Struck::Player, 3, 9, true, false},
        {"Sniper enemy hit box", LevelSelectionNew::SNIPER, false, Struck::EnemyHitBox, 3, 9, false, false},
        {"Sniper own team's hit box", LevelSelectionNew::SNIPER, false, Struck::AllyHitBox, 3, 0, false,
         false},
        {"Assault player", LevelSelectionNew::ASSAULT, false, Struck::Player, 16, assault / 1.5f, true,
         false},
        {"Assault hit box", LevelSelectionNew::ASSAULT, false, Struck::EnemyHitBox, 16, 0, false, false},
        {"Assault friend", LevelSelectionNew::ASSAULT, false, Struck::FriendTaggedPlayer, 16, 0, true, false},
        {"cover mode player", LevelSelectionNew::COVERSTRIKE, false, Struck::Player, 16, 16 / 1.5f, true,
         false},
    };
    for (const RouteCase& c : cases) {
        TestWorld world;
        // The preferences are written before the controller, the bullet template and the gun
        // exist, so whichever of them reads the values first already finds those of this test.
        PlayerPrefs::SetInt("LevelCount", 23);
        PlayerPrefs::SetFloat(MenuKeys::Difficulty, 20.0f);
        ai_test::Controller(c.mode);
        if (c.matchManager) GameObject::Create("Match").AddComponent<MultiPlayerManager>();
        // Registered again for each case, because the template's factory captures the damage by
        // value and the rows use different amounts.
        RegisterBullet(c.templateDamage);
        Recorder recorder;
        // The installed hooks hold this recorder's address, so it has to stay alive and in place
        // for as long as bullets can strike.
        recorder.Install();
        Transform* target = nullptr;
        const Vector3 ahead(0, 0, 15);
        switch (c.struck) {
            case Struck::Player:
            case Struck::FriendTaggedPlayer: {
                FPSPlayer& player = Player(ahead);
                // Replaces the "Player" tag on an otherwise identical body, so the tag alone
                // accounts for the bullet doing no damage.
                if (c.struck == Struck::FriendTaggedPlayer) player.gameObject().tag = "Friend";
                target = &player.transform();
                break;
            }
            case Struck::EnemyHitBox:
            case Struck::AllyHitBox:
                target = &Dummy("Dummy", c.struck == Struck::EnemyHitBox ? 1 : 2, ahead).transform();
                break;
            case Struck::Crate:
                break;
        }
        GunnerSetup setup;
        setup.friendlyTag = "Friend";
        GunScript& gun = Gunner(setup);
        // Fixes the side that the two dummies are measured against, and is the team expected in
        // the shooter's record below.
        gun.GetComponent<CombatAI::HealthScript>()->teamID = 2;
        // Guards the dereference on the next line. A failure here leaves the whole test, so the
        // remaining rows are not run.
        ASSERT_NE(target, nullptr);
        Engage(gun, *target);
        world.RunFrames(1);
        gun.FireOneShot();
        world.RunFrames(3);
        // Zero means that neither hook may be called, which is stricter than a call with 0 damage.
        // The row ends here because there is no first hurt to inspect.
        if (c.damage == 0.0f) {
            EXPECT_TRUE(recorder.hurts.empty()) << c.name;
            continue;
        }
        // Exactly one hurt is required, so a bullet that struck twice or passed on to a second
        // victim fails here.
        ASSERT_EQ(recorder.hurts.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(recorder.hurts[0].damage, c.damage) << c.name;
        EXPECT_EQ(recorder.hurts[0].player, c.player) << c.name;
        EXPECT_EQ(recorder.hurts[0].withStatistics, c.withStatistics) << c.name;
        // Without statistics the player hook gets no shooter record and the recorder writes team
        // 0, so the team is compared only when a record is expected.
        if (c.withStatistics) {
            EXPECT_EQ(recorder.hurts[0].shooterTeam, 2) << c.name;
        }
    }
}

TEST(BulletScriptTest, OutsideAMatchTheTeamMatchBulletSendsItsDamageToWhatItStrikes) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    RegisterBullet();
    Recorder recorder;
    recorder.Install();
    // The centre height of 1.4 m matches the bullet spawn, which sits 0.4 m above a gunner's
    // centre at 1 m, so the shot flies level into the crate.
    GameObject& crate = ai_test::Wall(Vector3(0, 1.4f, 12), Vector3(2, 2, 2));
    DamageTaker& taker = crate.AddComponent<DamageTaker>();
    GameObject& aim = ai_test::Child(crate, "Aim", Vector3::zero);
    GunScript& gun = Gunner(GunnerSetup{});
    Engage(gun, aim.transform());
    world.RunFrames(1);
    gun.FireOneShot();
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(taker.taken, 4.0f);
    // The crate is neither the player nor a hit box, so its damage must arrive by message alone
    // and both hooks stay silent.
    EXPECT_TRUE(recorder.hurts.empty());
}

// Level 40 at difficulty 30 gives 40 / 40 + 1 = 2, and the player takes 2 / 1.5, about 1.33. Six
// shots from two guns must all give that same figure, so a damage worked out for one bullet must
// not become the starting value of the next.
TEST(BulletScriptTest, EveryAssaultBulletOfTheRunTakesTheLevelAndDifficultyDamage) {
    TestWorld world;
    PlayerPrefs::SetInt("LevelCount", 40);
    PlayerPrefs::SetFloat(MenuKeys::Difficulty, 30.0f);
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    Recorder recorder;
    recorder.Install();
    FPSPlayer& player = Player(Vector3(0, 0, 15));
    GunScript& first = Gunner(GunnerSetup{});
    GunnerSetup second;
    second.name = "Second Gunner";
    // Set 1.5 m to the side, clear of the first gunner's 0.4 m capsule, so neither body stands in
    // the other's line of fire.
    second.position = Vector3(1.5f, 0, 0);
    GunScript& other = Gunner(second);
    Engage(first, player.transform());
    Engage(other, player.transform());
    world.RunFrames(1);
    for (int shot = 0; shot < 3; ++shot) {
        first.FireOneShot();
        other.FireOneShot();
        world.RunFrames(3);
    }
    ASSERT_EQ(recorder.hurts.size(), 6u);
    for (const Hurt& h : recorder.hurts)
        EXPECT_FLOAT_EQ(h.damage, (40.0f / 40.0f + 1.0f) / 1.5f);
}

TEST(BulletScriptTest, ABulletMadeOnItsOwnWorksItsDamageOutOnItselfNotOnTheTemplate) {
    TestWorld world;
    PlayerPrefs::SetInt("LevelCount", 10);
    ai_test::Controller(LevelSelectionNew::FREEFORALL);
    RegisterBullet(16.0f);
    Recorder recorder;
    recorder.Install();
    Player(Vector3(0, 0, 15));
    // The second bullet is the real check: if the first had written its computed 7 back to the
    // template, this copy would start from 7 instead of 16.
    for (int i = 0; i < 2; ++i) {
        // Made without a gun or pool, the bullet starts at the height of the player's centre and
        // faces +z, straight at the body 15 m out.
        GameObject* bullet = Instantiate(kBullet, Vector3(0, 1, 1), Quaternion::identity);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->GetComponent<BulletScript>()->templateDamage, 16.0f);
        world.RunFrames(3);
    }
    ASSERT_EQ(recorder.hurts.size(), 2u);
    EXPECT_FLOAT_EQ(recorder.hurts[0].damage, 7.0f);
    EXPECT_FLOAT_EQ(recorder.hurts[1].damage, 7.0f);
}

TEST(BulletScriptTest, APooledBulletCarriesTheShooterOfEachHandOut) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::FREEFORALL);
    RegisterBullet();
    Recorder recorder;
    recorder.Install();
    FPSPlayer& player = Player(Vector3(0, 0, 15));
    GunnerSetup red;
    red.team = 1;
    GunnerSetup blue;
    blue.name = "Blue";
    blue.team = 2;
    blue.position = Vector3(2, 0, 0);
    GunScript& a = Gunner(red);
    GunScript& b = Gunner(blue);
    // Two copies in the ring: every other shot reuses one.
    a.pooledBulletsPerGun = 1;
    // Both guns' shares are set before the first frame, and together they make up the ring size of
    // 2 asserted below.
    b.pooledBulletsPerGun = 1;
    Engage(a, player.transform());
    Engage(b, player.transform());
    world.RunFrames(1);
    ASSERT_EQ(CombatAI::AIShotPool::Get().RingSize(kBullet), 2);
    // With two copies handed out in turn, shots 1, 3 and 5 use one copy for teams 1, 2, 1, and
    // shots 2, 4 and 6 use the other for teams 2, 1, 2. Every reuse therefore changes the shooter,
    // and a record left over from the previous shot would show up as the wrong team.
    const std::vector<int> order{1, 2, 2, 1, 1, 2};
    for (int team : order) {
        (team == 1 ? a : b).FireOneShot();
        // Lets each bullet land before the next is fired, so the recorded hurts stay in firing
        // order and can be compared by index.
        world.RunFrames(3);
    }
    ASSERT_EQ(recorder.hurts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(recorder.hurts[i].shooterTeam, order[i]) << i;
}

TEST(BulletScriptTest, ABulletThatStrikesNothingGoesBackToThePoolAfterItsLifetime) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    GameObject& aim = GameObject::Create("Sky");
    aim.transform().SetPosition(Vector3(0, 200, 200));
    GunScript& gun = Gunner(GunnerSetup{});
    Engage(gun, aim.transform());
    world.RunFrames(1);
    // The whole gunner is turned towards a point high in the air, so the shot meets nothing on its
    // way. The physics scene is then synchronised, because the gunner's own colliders turned too.
    gun.transform().LookAt(aim.transform().position());
    Physics::SyncTransforms();
    gun.FireOneShot();
    BulletScript* flying = nullptr;
    for (BulletScript* b : FindObjectsOfType<BulletScript>())
        flying = b;
    ASSERT_NE(flying, nullptr);
    // The two checks, at 2.9 s and 3.1 s, bracket a lifetime of about 3 s.
    world.RunFor(2.9);
    EXPECT_TRUE(flying->gameObject().activeSelf());
    world.RunFor(0.2);
    // The bullet is expected to be switched off, not destroyed, which is also why the pointer can
    // still be read here.
    EXPECT_FALSE(flying->gameObject().activeSelf());
}

TEST(BulletScriptTest, AStruckBodyIsPushedAlongTheShotAFrameLater) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    ai_test::Floor();
    RegisterBullet();
    GameObject& crate = ai_test::Wall(Vector3(0, 1.4f, 10), Vector3(0.5f, 0.5f, 0.5f));
    // Without gravity the crate hangs at the line of fire, so it is still there when the bullet
    // comes and its motion is due to the push.
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    GunScript& gun = Gunner(GunnerSetup{});
    Engage(gun, crate.transform());
    world.RunFrames(1);
    gun.FireOneShot();
    // The push comes a frame after the strike, so more frames are run than the damage tests need.
    // The gunner faces +z, which makes a positive z velocity the direction of the shot.
    world.RunFrames(5);
    EXPECT_GT(crate.GetComponent<Rigidbody>()->velocity().z, 0.0f);
}

}  // namespace

namespace {

struct ImpactCase {
    const char* name;
    bool hitBox;
    // Compared as a prefix of the effect object's name, so a copy whose name carries a suffix
    // still matches.
    const char* shown;
    float showsFor;
};

TEST(BulletScriptTest, WhereABulletStrikesItLeavesAFleshOrASurfaceImpactForItsTime) {
    const ImpactCase cases[] = {
        {"a body", true, "Range Hit", 0.4f},
        {"a wall", false, "Range Miss", 0.8f},
    };
    for (const ImpactCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        for (const char* name : {"Range Hit", "Range Miss"})
            Templates::Register(name, [name]() -> GameObject& {
                GameObject& impact = GameObject::Create(name);
                impact.AddComponent<CombatAI::ShotLifetime>();
                return impact;
            });
        // The factory captures the case by reference, which holds because the bullets are made
        // within the same pass of the loop.
        Templates::Register(kBullet, [&c]() -> GameObject& {
            GameObject& bullet = GameObject::Create("Bullet");
            auto& script = bullet.AddComponent<BulletScript>();
            script.hitEffect = "Range Hit";
            script.missEffect = "Range Miss";
            // The effect that should not appear gets 9 s. If the two times were swapped, the
            // impact would outlast its window and the last check would fail.
            script.hitEffectDestroyTime = c.hitBox ? c.showsFor : 9.0f;
            script.missEffectDestroyTime = c.hitBox ? 9.0f : c.showsFor;
            return bullet;
        });
        GameObject& struck = ai_test::Wall(Vector3(0, 1.4f, 10), Vector3(3, 3, 1));
        if (c.hitBox) ai_test::HitBox(struck);
        GunScript& gun = Gunner(GunnerSetup{});
        Engage(gun, struck.transform());
        world.RunFrames(1);
        gun.FireOneShot();
        // No frame runs between the shot and this search, so the impact must already exist when
        // FireOneShot returns, and its time on show is counted from that moment.
        GameObject* shown = nullptr;
        std::size_t impacts = 0;
        // The muzzle flash is a timed copy too (when an earlier run registered one): only impacts count.
        for (CombatAI::ShotLifetime* life : FindObjectsOfType<CombatAI::ShotLifetime>()) {
            if (life->gameObject().name.find(c.shown) == 0) shown = &life->gameObject();
            // Counts flesh and surface effects alike, so a bullet that left both would give 2 and
            // fail.
            impacts += life->gameObject().name.find("Range ") == 0;
        }
        ASSERT_NE(shown, nullptr) << c.name;
        EXPECT_EQ(impacts, 1u) << c.name;
        // On the struck face (z = 9.5); a surface mark sits 1 cm out of it, facing back along the shot.
        EXPECT_NEAR(shown->transform().position().z, c.hitBox ? 9.5f : 9.49f, 1e-3f) << c.name;
        if (!c.hitBox) {
            EXPECT_NEAR(shown->transform().forward().z, -1.0f, 1e-4f) << c.name;
        }
        // Checks 0.05 s either side of the set time: the 0.4 s flesh effect must still show at
        // 0.35 s and be gone at 0.45 s.
        world.RunFor(c.showsFor - 0.05);
        EXPECT_TRUE(shown->activeSelf()) << c.name;
        world.RunFor(0.1);
        EXPECT_FALSE(shown->activeSelf()) << c.name;
    }
}

}  // namespace

namespace {

TEST(BulletScriptTest, ARocketHomesOnItsTargetAndBurstsNearItOrAtTheEndOfItsLife) {
    for (bool reaches : {true, false}) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        Templates::Register("Range Burst", []() -> GameObject& {
            GameObject& burst = GameObject::Create("Range Burst");
            burst.AddComponent<CombatAI::ShotLifetime>();
            return burst;
        });
        Templates::Register(kBullet, [reaches]() -> GameObject& {
            GameObject& rocket = GameObject::Create("Rocket");
            auto& script = rocket.AddComponent<BulletScript>();
            // The muzzle is 0.6 m ahead of the gunner's centre, leaving 9.4 m to the marker. At 20
            // m/s that takes about 0.47 s, well inside the 1 s run. At 2 m/s the rocket covers
            // only about 6 m in its 3 s of life and bursts some 3.4 m short.
            script.speed = reaches ? 20.0f : 2.0f;
            script.hitEffect = "Range Burst";
            return rocket;
        });
        // A point in the air 10 m ahead, with nothing there to strike.
        GameObject& target = GameObject::Create("Marker");
        target.transform().SetPosition(Vector3(0, 1.4f, 10));
        GunnerSetup setup;
        GunScript& gun = Gunner(setup);
        gun.isRocketLauncher = true;
        Engage(gun, target.transform());
        world.RunFrames(1);
        gun.FireOneShot();
        BulletScript* rocket = nullptr;
        for (BulletScript* b : FindObjectsOfType<BulletScript>())
            rocket = b;
        ASSERT_NE(rocket, nullptr);
        // The squared form of a 0.5 m radius, the same distance the burst is held to below.
        EXPECT_FLOAT_EQ(rocket->minDistToDetonateSqr, 0.25f);
        world.RunFor(reaches ? 1.0 : 3.1);
        EXPECT_FALSE(rocket->gameObject().activeSelf()) << reaches;
        CombatAI::ShotLifetime* burst = nullptr;
        for (CombatAI::ShotLifetime* b : FindObjectsOfType<CombatAI::ShotLifetime>())
            burst = b;
        ASSERT_NE(burst, nullptr) << reaches;
        const float fromTarget = (burst->transform().position() - target.transform().position()).magnitude();
        if (reaches) {
            EXPECT_LT(fromTarget, 0.5f);
        } else {
            // Out of time half way: it bursts where it is.
            EXPECT_NEAR(fromTarget, 10.0f - 0.6f - 3 * 2.0f, 0.3f);
        }
    }
}

}  // namespace
