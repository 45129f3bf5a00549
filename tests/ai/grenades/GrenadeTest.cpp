/*
 * Checks a grenade from its launch speed through flight, warning and fuse to the burst, and the
 * fly-by that the first grenade can start. RegisterGrenade registers the blast and a grenade that
 * names it. Grenade places one, which hangs in place until SetTarget throws it or DropGrenade lets
 * it fall; after either, it bursts about three seconds later. Warnings are read from the soldier
 * agent's fields, and the fly-by from its stored setting, a hook and the time scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/BaseScript.h"
#include "ai/explosions/ExplosionScript.h"
#include "ai/grenades/GrenadeScript.h"
#include "ai/guns/GunHooks.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::GrenadeScript;

constexpr const char* kGrenade = "Range Grenade";
constexpr const char* kBlast = "Range Grenade Blast";

void RegisterGrenade() {
    Templates::Register(kBlast, []() -> GameObject& {
        GameObject& blast = GameObject::Create("Blast");
        blast.AddComponent<CombatAI::ExplosionScript>();
        return blast;
    });
    Templates::Register(kGrenade, []() -> GameObject& {
        GameObject& grenade = GameObject::Create("Grenade");
        grenade.AddComponent<SphereCollider>().SetRadius(0.05f);
        grenade.AddComponent<Rigidbody>().SetMass(0.4f);
        grenade.AddComponent<GrenadeScript>().explosion = kBlast;
        return grenade;
    });
}

GrenadeScript& Grenade(const Vector3& at) {
    GameObject* grenade = Instantiate(kGrenade, at, Quaternion::identity);
    return *grenade->GetComponent<GrenadeScript>();
}

// A positive drop puts the target below the launch point, a negative one above it.
struct ArcCase {
    float horizontal;
    float drop;
};

TEST(GrenadeTest, TheLaunchSpeedIsThatOfA45DegreeArcThroughTheTarget) {
    const float g = -9.81f;
    const ArcCase cases[] = {{10, 0}, {25, 0}, {10, 1.5f}, {18, -2}};
    for (const ArcCase& c : cases) {
        // For 10 m and no drop the speed is √(9.81 · 10) ≈ 9.9, each part is about 7.0, and the
        // flight takes 1.43 s. The climb of 10 m is then undone by a fall of ½ · 9.81 · 1.43² ≈ 10
        // m.
        const float v = GrenadeScript::LaunchSpeed(c.horizontal, c.drop, g);
        // At 45 degrees both parts of the speed are v / √2; after the flight time the arc is `drop` lower.
        const float part = v / std::sqrt(2.0f);
        const float time = c.horizontal / part;
        const float height = part * time + 0.5f * g * time * time;
        EXPECT_NEAR(height, -c.drop, 0.02f) << c.horizontal << " " << c.drop;
    }
}

TEST(GrenadeTest, NoArcMeansNoPushRatherThanAnEndlessOne) {
    // A target as high up as it is far away lies on the 45 degree line itself, which no finite
    // speed reaches under gravity. The next two cases have no gravity to bend the arc and no
    // distance to cover.
    EXPECT_EQ(GrenadeScript::LaunchSpeed(10, -10, -9.81f), 0.0f);
    EXPECT_EQ(GrenadeScript::LaunchSpeed(10, 0, 0.0f), 0.0f);
    EXPECT_EQ(GrenadeScript::LaunchSpeed(0, 0, -9.81f), 0.0f);
}

TEST(GrenadeTest, AThrownGrenadeLandsAtItsTargetAndBurstsWhenTheFuseHasBurnt) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    ai_test::Floor();
    RegisterGrenade();
    GrenadeScript& grenade = Grenade(Vector3(0, 1.5f, 0));
    Ref<GameObject> alive(grenade.gameObject());
    Rigidbody& body = *grenade.GetComponent<Rigidbody>();
    // It hangs until thrown.
    world.RunFor(0.5);
    EXPECT_NEAR(grenade.transform().position().y, 1.5f, 1e-3f);
    const Vector3 target(6, 0, 8);
    grenade.SetTarget(target);
    ASSERT_TRUE(world.RunUntil([&] { return grenade.transform().position().y < 0.1f; }, 3.0));
    const Vector3 landing = grenade.transform().position();
    EXPECT_LT(body.velocity().y, 0.5f);
    EXPECT_NEAR(landing.x, target.x, 0.6f);
    EXPECT_NEAR(landing.z, target.z, 0.6f);
    EXPECT_TRUE(FindObjectsOfType<CombatAI::ExplosionScript>().empty());
    world.RunUntil([&] { return !alive; }, 3.0);
    // The fuse runs from the throw: 0.5 s of hanging plus 3 s. Counted from creation, the burst
    // would come at 3.0.
    EXPECT_NEAR(Time::timeAsDouble, 0.5 + 3.0, 0.05);
    EXPECT_EQ(FindObjectsOfType<CombatAI::ExplosionScript>().size(), 1u);
}

TEST(GrenadeTest, ADroppedGrenadeFallsFromTheHandAndStillBursts) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    ai_test::Floor();
    RegisterGrenade();
    GameObject& hand = GameObject::Create("Hand");
    hand.transform().SetPosition(Vector3(0, 1.5f, 0));
    GameObject* made = Instantiate(kGrenade, Vector3(0, 1.5f, 0), Quaternion::identity, &hand.transform());
    Ref<GameObject> alive(*made);
    made->GetComponent<GrenadeScript>()->DropGrenade();
    // Checked before a frame runs, so the grenade has to leave the hand by the time DropGrenade
    // returns.
    EXPECT_EQ(made->transform().parent(), nullptr);
    world.RunFor(1.0);
    EXPECT_LT(made->transform().position().y, 0.5f);
    // Together with the second above this makes 3.1 s, just past the 3 s fuse.
    world.RunFor(2.1);
    EXPECT_FALSE(alive);
}

struct WarnCase {
    const char* name;
    Vector3 soldier;
    bool wall;
    bool warned;
};

TEST(GrenadeTest, SoldiersInCoverNearTheGrenadeWhoSeeItAreWarned) {
    // With the radius set to 7 below, 5 m is inside and 8 m outside; the walled case shows that
    // distance alone is not enough.
    const WarnCase cases[] = {
        {"5 m away in the open", Vector3(5, 0, 0), false, true},
        {"5 m away behind a wall", Vector3(5, 0, 0), true, false},
        {"8 m away", Vector3(8, 0, 0), false, false},
    };
    for (const WarnCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
        ai_test::Floor();
        RegisterGrenade();
        ai_test::SoldierSetup setup;
        setup.position = c.soldier;
        CombatAI::BaseScript& agent = ai_test::Agent(ai_test::Soldier(setup));
        agent.inCover = true;
        if (c.wall) ai_test::Wall(Vector3(2.5f, 1, 0), Vector3(0.3f, 3, 3));
        GrenadeScript& grenade = Grenade(Vector3(0, 1, 0));
        grenade.warningRadius = 7.0f;
        world.RunFrames(2);
        grenade.Warn();
        EXPECT_EQ(agent.transformToRunFrom == &grenade.transform(), c.warned) << c.name;
        if (c.warned) {
            // The 49 is the warning radius of 7 squared, so changing the radius above changes this
            // sum.
            EXPECT_FLOAT_EQ(agent.distToRunFromGrenades, 3.0f + 49.0f) << c.name;
        }
    }
}

TEST(GrenadeTest, ALandingWarnsOnlyOnceTheWarningIsDue) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    ai_test::Floor();
    RegisterGrenade();
    ai_test::SoldierSetup setup;
    setup.position = Vector3(3, 0, 3);
    CombatAI::BaseScript& agent = ai_test::Agent(ai_test::Soldier(setup));
    agent.inCover = true;
    // A short lob that lands before the warning is due.
    GrenadeScript& early = Grenade(Vector3(0, 0.3f, 0));
    // By the 45 degree formula this lob of 0.71 m with a drop of 0.3 m takes about 0.45 s, so 0.9
    // s leaves time to land.
    early.SetTarget(Vector3(0.5f, 0, 0.5f));
    world.RunFor(0.9);
    EXPECT_FALSE(early.warned);
    Object::Destroy(early.gameObject());
    // One thrown high lands after it.
    GrenadeScript& late = Grenade(Vector3(0, 1.5f, 0));
    // This throw covers 2.83 m with a drop of 1.5 m, which takes about 0.94 s, roughly twice the
    // flight of the first.
    late.SetTarget(Vector3(2, 0, 2));
    ASSERT_TRUE(world.RunUntil([&] { return late.warned; }, 2.5));
    EXPECT_EQ(agent.transformToRunFrom, &late.transform());
}

TEST(GrenadeTest, TheFirstGrenadeWhileTheFlyByIsArmedStopsPlayAndDisarmsIt) {
    for (bool flyByTakesIt : {true, false}) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterGrenade();
        // Armed before the grenade is made, because the setting is already cleared when the new
        // grenade is returned.
        PlayerPrefs::SetInt("GrenadeCutScene", 1);
        GameObject* handed = nullptr;
        if (flyByTakesIt)
            CombatAI::GunHooks::startGrenadeCutScene = [&handed](GameObject& g) {
                handed = &g;
                return true;
            };
        GrenadeScript& grenade = Grenade(Vector3(0, 1.5f, 0));
        EXPECT_EQ(PlayerPrefs::GetInt("GrenadeCutScene"), 0);
        // Brackets the delay: play still runs at 0.25 s and has stopped by 0.35 s.
        world.RunFor(0.25);
        EXPECT_EQ(Time::timeScale, 1.0f);
        world.RunFor(0.1);
        // Without a fly-by to start play again, play never stops.
        EXPECT_EQ(Time::timeScale, flyByTakesIt ? 0.0f : 1.0f);
        if (flyByTakesIt) {
            EXPECT_EQ(handed, &grenade.gameObject());
        }
        // A second grenade finds the fly-by disarmed.
        Time::timeScale = 1.0f;
        handed = nullptr;
        Grenade(Vector3(2, 1.5f, 0));
        // Longer than the 0.35 s within which the first grenade stopped play, so a second stop
        // would show.
        world.RunFor(0.5);
        EXPECT_EQ(handed, nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

}  // namespace
