// The world objects of the furniture level with the player on real physics: water and drowning,
// ladders, platforms, hazards, crush and instant-death zones.
#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/world/ElevatorCrushCollider.h"
#include "player/world/InstantDeathCollider.h"
#include "player/world/LeanColliderDamage.h"
#include "player/world/MovingElevator.h"
#include "player/world/MovingPlatform.h"
#include "player/world/WaterZone.h"
#include "tests/player/MotorTestWorld.h"

// Load takes the damage factor first and the mode second here. Tests move the body with Place,
// hold a direction with Stick until it is changed, and need frames to run before the contacts with
// zones show in the walker's fields.
class WorldObjectsTest : public MotorTestWorld {
protected:
    GameObject& Named(const char* name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // The body's centre standing on the pool's bottom.
    Vector3 PoolBottom() { return WorldObjectsLevel::kPoolCentre + Vector3(0.0f, -3.0f + 1.0f, 0.0f); }
};

TEST_F(WorldObjectsTest, WaterEasesTheInputAndSlowsTheStart) {
    Load();
    // On land the stick is followed at 12 per second, in water at 3.
    Stick(0.0f, 1.0f);
    world.RunFor(0.1);
    const float land = Walker().inputY;
    // The stick is let go before the move, and the second of waiting lets the eased input fall
    // back, so both measurements start from rest.
    Stick(0.0f, 0.0f);
    Place(PoolBottom());
    world.RunFor(1.0);
    ASSERT_TRUE(Walker().inWater);
    ASSERT_TRUE(Walker().swimming);
    Stick(0.0f, 1.0f);
    world.RunFor(0.1);
    const float water = Walker().inputY;
    // Easing towards 1 at those two rates gives roughly 0.70 on land and 0.26 in water after 0.1
    // s, which is what the bounds separate.
    EXPECT_GT(land, 0.6f);
    EXPECT_LT(water, 0.3f);
    EXPECT_GT(water, 0.1f);
}

TEST_F(WorldObjectsTest, ASwimmerRipplesTheSurfaceAndADiveBringsTheUnderwaterLook) {
    Load();
    auto& zone = *Named("Water Pool").GetComponent<WaterZone>();
    ParticleSystem& ripples = *zone.rippleEffect;
    ParticleSystem& trail = *zone.splashTrail;
    Place(PoolBottom());
    world.RunFor(1.0);
    ASSERT_TRUE(Walker().swimming);
    EXPECT_GT(ripples.particleCount(), 0) << "rings on the surface round the swimmer";
    EXPECT_NEAR(ripples.transform().position().y, zone.WaterTop(), 0.01f);
    EXPECT_EQ(trail.particleCount(), 0) << "no trail while he keeps still";
    // The trail depends on movement, unlike the rings, so it may appear only once the stick is
    // pushed.
    Stick(0.0f, 1.0f);
    world.RunFor(0.5);
    EXPECT_GT(trail.particleCount(), 0);

    ASSERT_TRUE(zone.effectsState) << "the camera is under the surface at the bottom";
    EXPECT_TRUE(zone.causticsLight->enabled());
    EXPECT_TRUE(zone.bubblesEffect->isPlaying());
    // The intensity is sampled twice, 0.05 s apart; a steady light would give the same value both
    // times.
    const float first = zone.causticsLight->intensity;
    world.RunFor(0.05);
    EXPECT_NE(zone.causticsLight->intensity, first) << "the caustics flicker";
    // Back on land the camera is out of the water, and the light and bubbles have to end with the
    // dive, not stay on.
    Place(WorldObjectsLevel::kSpawn);
    world.RunFor(0.5);
    EXPECT_FALSE(zone.causticsLight->enabled());
    EXPECT_FALSE(zone.bubblesEffect->isPlaying());
}

TEST_F(WorldObjectsTest, SomethingThrownInSplashesAndTheCausticsStopWithTheWater) {
    Load();
    auto& zone = *Named("Water Pool").GetComponent<WaterZone>();
    // Drops a body from 2 m above the pool's centre and reports whether a splash particle appeared
    // within 1.5 s.
    auto drop = [&](const char* name, const char* tag) {
        GameObject& thing = GameObject::Create(name);
        thing.tag = tag;
        thing.transform().SetPosition(WorldObjectsLevel::kPoolCentre + Vector3(1.0f, 2.0f, 0.0f));
        thing.AddComponent<BoxCollider>();
        thing.AddComponent<Rigidbody>();
        return world.RunUntil([&] { return zone.waterSplash->particleCount() > 0; }, 1.5);
    };
    // The stone has to go first: the check asks for any splash particle at all, so what is left of
    // the crate's splash could pass for the stone's.
    EXPECT_FALSE(drop("Stone", "Untagged")) << "only the listed kinds of things splash";
    EXPECT_TRUE(drop("Crate", "Wood"));

    // The caustics advance by a timed call. Switching the zone off must cancel it, and switching
    // it on must schedule it anew, or the animation would stay frozen after the first pause.
    EXPECT_TRUE(zone.IsInvoking("NextFrame"));
    zone.SetEnabled(false);
    EXPECT_FALSE(zone.IsInvoking("NextFrame"));
    zone.SetEnabled(true);
    EXPECT_TRUE(zone.IsInvoking("NextFrame")) << "switched on again, the animation goes on";
}

TEST_F(WorldObjectsTest, DrowningStartsAtTenSecondsAndHurtsFromFifteenEveryOneSeventyFive) {
    Load();
    Place(PoolBottom());
    world.RunFrames(3);
    ASSERT_TRUE(Walker().holdingBreath);
    ASSERT_TRUE(Walker().belowWater);
    // The marks below are measured from the walker's own dive time, so the frames spent getting
    // into the water don't shift them.
    const float dive = Walker().diveStartTime;
    world.RunUntil([&] { return Time::time >= dive + 9.9f; }, 12.0);
    EXPECT_FALSE(Walker().drowning);
    world.RunFor(0.2);
    EXPECT_TRUE(Walker().drowning);
    // Stops just short of the 15 s mark, when the player is already drowning but still unhurt. The
    // next 0.1 s crosses it and costs 7 points, 100 to 93.
    world.RunUntil([&] { return Time::time >= dive + 14.95f; }, 6.0);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    world.RunFor(0.1);
    EXPECT_FLOAT_EQ(player->hitPoints, 93.0f);
    // The second hit is due at 15 + 1.75 = 16.75 s: at 16.7 s nothing more has happened, at 16.8 s
    // the health is 86.
    world.RunUntil([&] { return Time::time >= dive + 16.7f; }, 3.0);
    EXPECT_FLOAT_EQ(player->hitPoints, 93.0f);
    world.RunFor(0.1);
    EXPECT_FLOAT_EQ(player->hitPoints, 86.0f);
    // Up for air: breathing again ends the drowning.
    Drive(&MotorInput::jumpHold, true);
    // Holding jump carries the swimmer up; the wait ends as soon as he breathes, and two more
    // frames let the drowning state follow.
    ASSERT_TRUE(world.RunUntil([&] { return !Walker().holdingBreath; }, 6.0));
    world.RunFrames(2);
    EXPECT_FALSE(Walker().drowning);
}

TEST_F(WorldObjectsTest, AnInvulnerablePlayerDoesNotDrown) {
    Load();
    player->invulnerable = true;
    Place(PoolBottom());
    // 17 s covers the hits due at 15 and 16.75 s. The drowning state is still entered; only the
    // damage is held back.
    world.RunFor(17.0);
    EXPECT_TRUE(Walker().drowning);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
}

TEST_F(WorldObjectsTest, TheLadderClimbsAndLeavingItHoldsTheJumpBack) {
    Load();
    // The ladder's foot is on the ground, so the body's centre is placed 1 m above it.
    Place(WorldObjectsLevel::kLadderFoot + Vector3(0.0f, 1.0f, 0.0f));
    Stick(0.0f, 1.0f);
    world.RunFor(0.5);
    ASSERT_TRUE(Walker().climbing);
    EXPECT_TRUE(Walker().hideWeapon);
    // The height is taken after half a second of climbing, so getting onto the ladder doesn't
    // enter the measured speed.
    const float start = Position().y;
    world.RunFor(2.0);
    // Looking level: 0.2 m/s up.
    EXPECT_NEAR(Position().y - start, 0.4f, 0.05f);
    // Pulling back takes him down again until the climb ends at the foot.
    Stick(0.0f, -1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return !Walker().climbing; }, 3.0));
    // This is read in the very frame the climb ended; the weapon comes back a frame later and the
    // jump within the next 0.3 s.
    EXPECT_FALSE(Walker().jumpBtn) << "no jump for a moment after the ladder";
    world.RunFrames(1);
    EXPECT_FALSE(Walker().hideWeapon);
    world.RunFor(0.3);
    EXPECT_TRUE(Walker().jumpBtn);
}

TEST_F(WorldObjectsTest, APlatformCarriesThePlayerOnlyFromAboveByTheContactNormal) {
    Load();
    GameObject& platform = Named("Moving Platform");
    // 0.2 up to the platform's upper face, 1.0 to the body's centre and 0.02 of air, so the first
    // contact comes from above.
    const Vector3 top = platform.transform().position() + Vector3(0.0f, 0.2f + 1.0f + 0.02f, 0.0f);
    Place(top);
    world.RunFor(0.3);
    ASSERT_TRUE(Walker().playerParented);
    EXPECT_EQ(player->transform().parent(), &platform.transform());
    // The offset from the platform is compared, not the position in the world: being carried means
    // it stays the same while both move.
    const Vector3 offset = Position() - platform.transform().position();
    world.RunFor(1.0);
    const Vector3 after = Position() - platform.transform().position();
    EXPECT_NEAR(after.x, offset.x, 0.05f);
    EXPECT_NEAR(after.z, offset.z, 0.05f);
    // Stepping off unparents.
    Place(WorldObjectsLevel::kSpawn + Vector3(0.0f, 1.0f, 0.0f));
    world.RunFor(0.3);
    EXPECT_FALSE(Walker().playerParented);
    EXPECT_EQ(player->transform().parent(), nullptr);

    // A tall still mover touched at its side carries nobody.
    auto& wall = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Side Mover");
    wall.transform().SetPosition({4.0f, 1.0f, 4.0f});
    wall.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<MovingPlatform>();
    // The box reaches from x 3.5 to 4.5 and from the ground to 2 m, so walking right from 2.8
    // presses the body against a side face and not onto the top.
    Place({2.8f, 1.0f, 4.0f});
    Stick(1.0f, 0.0f);
    world.RunFor(1.0);
    EXPECT_FALSE(Walker().playerParented);
}

TEST_F(WorldObjectsTest, AHazardHurtsByOneEveryOneSeventyFive) {
    Load("0.5");
    Place(WorldObjectsLevel::kHazard + Vector3(0.0f, 1.0f, 0.0f));
    world.RunFrames(2);
    // One point times 0.5 takes 100 to 99.5 on the first contact, without waiting for an interval.
    EXPECT_FLOAT_EQ(player->hitPoints, 99.5f) << "damage times the remote factor";
    // After 1.6 s the 1.75 s interval isn't over; another 0.2 s passes it and brings 99.0, and one
    // more interval 98.5.
    world.RunFor(1.6);
    EXPECT_FLOAT_EQ(player->hitPoints, 99.5f);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(player->hitPoints, 99.0f);
    world.RunFor(1.75);
    EXPECT_FLOAT_EQ(player->hitPoints, 98.5f);
}

TEST_F(WorldObjectsTest, InstantDeathKillsThroughAFactorBelowOneAndInvulnerability) {
    struct Case {
        const char* mode;
        int selection;
        bool invulnerable;
        float health;
    };
    // At 0.99 the scaled hit leaves 1.01 of 200; the first Assault levels spare a player at 15 or less.
    for (const Case c : {Case{"campaign", LevelSelectionNew::ASSAULT, false, 200.0f},
                         Case{"campaign invulnerable", LevelSelectionNew::ASSAULT, true, 200.0f},
                         Case{"first levels", LevelSelectionNew::ASSAULT, false, 10.0f}}) {
        SCOPED_TRACE(c.mode);
        // The scene is loaded afresh for each case, so a player killed in one doesn't enter the
        // next; health and the flag are set after that.
        Load("0.99", c.selection);
        player->hitPoints = c.health;
        player->invulnerable = c.invulnerable;
        Place(WorldObjectsLevel::kDeathZone + Vector3(0.0f, 1.0f, 0.0f));
        world.RunFrames(2);
        // The bound sits just under the 1.01 that the scaled hit alone would leave, so surviving
        // by that margin fails the test.
        EXPECT_LT(player->hitPoints, 1.0f);
        // The zone gets past invulnerability by clearing the flag, which stays cleared afterwards.
        EXPECT_FALSE(player->invulnerable);
    }
}

TEST_F(WorldObjectsTest, TheInstantDeathZoneSparesAnInvulnerablePlayerWhenToldAndSwitchesOffBodies) {
    Load("0.99");
    // Has to be changed before the player is placed inside, as the zone acts within the next two
    // frames. Left as it is, the flag lets the zone kill an invulnerable player too.
    Named("Instant Death Zone").GetComponent<InstantDeathCollider>()->killInvulnerable = false;
    player->invulnerable = true;
    Place(WorldObjectsLevel::kDeathZone + Vector3(0.0f, 1.0f, 0.0f));
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);

    auto& crate = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Falling Crate");
    crate.transform().SetPosition(WorldObjectsLevel::kDeathZone + Vector3(1.0f, 3.0f, 0.0f));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    // The crate falls in from 3 m up. It is switched off and not destroyed, so the reference can
    // still be asked for its state.
    world.RunFor(1.0);
    EXPECT_FALSE(crate.activeSelf());
}

TEST_F(WorldObjectsTest, TheElevatorCrushKillsAtAFactorBelowOneButNotTheInvulnerable) {
    for (const bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable);
        Load("0.99");
        player->hitPoints = 200.0f;
        player->invulnerable = invulnerable;
        GameObject& crush = Named("Crush Zone");
        Place(crush.transform().position());
        world.RunFrames(2);
        // One comparison covers both runs: the vulnerable player must end below 1 and the
        // invulnerable one must not. The effects play either way.
        EXPECT_EQ(player->hitPoints < 1.0f, !invulnerable);
        EXPECT_TRUE(crush.GetComponent<ElevatorCrushCollider>()->fxPlayed);
    }
}

TEST_F(WorldObjectsTest, TheBotMatchDeathRoadRunsForAZoneKill) {
    Load("0.99", LevelSelectionNew::FREEFORALL);
    player->hitPoints = 200.0f;
    Place(WorldObjectsLevel::kDeathZone + Vector3(0.0f, 1.0f, 0.0f));
    // The bot match has to reach the same end as the campaign from 200 health at a factor of 0.99,
    // where the scaled hit by itself would not be enough.
    world.RunFrames(2);
    EXPECT_LT(player->hitPoints, 1.0f);
}

TEST_F(WorldObjectsTest, TheLeanColliderForwardsItsDamage) {
    Load();
    auto& lean = GameObject::Create("Lean Collider");
    auto& forward = lean.AddComponent<LeanColliderDamage>();
    world.RunFrames(1);
    // The damage is sent by method name to an object outside the rig; the component has found the
    // player by itself and passes on the full 12, 100 to 88.
    lean.SendMessage("ApplyDamage", 12.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 88.0f);
    EXPECT_EQ(forward.FPSPlayerComponent.get(), player);
}

TEST_F(WorldObjectsTest, TheElevatorRunsBetweenItsStartAndItsTop) {
    Load();
    GameObject& lift = Named("Elevator");
    const MovingElevator& elevator = *lift.GetComponent<MovingElevator>();
    // The lower mark is a stored point, while the upper one is another object's transform and is
    // read from there.
    const float bottom = elevator.pointA.y;
    const float top = elevator.pointB->position().y;
    float highest = lift.transform().position().y;
    bool topped = false;
    const bool back = world.RunUntil(
        [&] {
            const float y = lift.transform().position().y;
            highest = std::max(highest, y);
            // Remembers that the top was passed, so the run counts only in the order up and then
            // down; a lift that merely sank below its start would not end the wait.
            topped = topped || y > top;
            return topped && y < bottom;
        },
        12.0);
    EXPECT_TRUE(back) << "up past the top mark and down past the start";
    // The lift turns after it has passed the mark, so a small overshoot is expected; 0.05 limits
    // it.
    EXPECT_LT(highest, top + 0.05f) << "turns within a step of the mark";
}
