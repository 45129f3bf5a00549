/*
 * Drives three longer sequences of the body and checks the order and timing of their steps. Using
 * an object runs as a coroutine that turns, pulls, plays the move and lets go, whereas the two
 * cover behaviours react each frame to the agent's inCover flag, its movement and the gun hooks.
 * Those hooks are lambdas over local flags, so a test can start and stop firing between frames.
 */
#include <gtest/gtest.h>

#include "ai/behaviours/DynamicObject.h"
#include "tests/ai/animation/SoldierBodyFixture.h"
#include "tests/support/TestWorld.h"

// The body's timed moves beside the walk: using a dynamic object, crouching at cover and the advanced
// cover poses.
namespace {

using namespace soldier_body;

// The spot of a dynamic object: counts the soldier's pulls.
class Lever : public Behaviour {
public:
    int pulls = 0;
    // Stays at -1 until the first pull, then holds game time for comparison with the moment the
    // body was turned.
    double pulledAt = -1.0;
    // Makes Pull reachable by its text name, which is how the dynamic object's methodToCall refers
    // to it. The table extends the base class's messages and is built once.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("Pull", &Lever::Pull)});
        return table;
    }
    void Pull() {
        ++pulls;
        pulledAt = Time::timeAsDouble;
    }
};

struct LeverSetUp {
    Lever* lever = nullptr;
    Ref<CombatAI::DynamicObject> use;
};

// The component goes on the soldier's own object, while the lever is a separate spot that it
// refers to by transform and method name.
LeverSetUp PlaceLever(Soldier& s) {
    GameObject& spot = GameObject::Create("Lever");
    LeverSetUp set;
    set.lever = &spot.AddComponent<Lever>();
    auto& use = s.agent->gameObject().AddComponent<CombatAI::DynamicObject>();
    use.movementTargetTransform = &spot.transform();
    use.methodToCall = "Pull";
    set.use = &use;
    return set;
}

TEST(BodyMovesTest, UsingAnObjectTurnsToItThenSetsItGoingPlaysTheMoveAndLetsGo) {
    for (const bool hasMove : {true, false}) {
        SCOPED_TRACE(hasMove ? "with its move" : "an animator without the move");
        TestWorld world;
        Soldier s = MakeSoldier();
        // The animator has no such parameter unless it is added, so the other pass covers an
        // object used without any animation.
        if (hasMove) s.animator->parameters.push_back(Animator::StringToHash("PullLever"));
        LeverSetUp set = PlaceLever(s);
        world.RunFrames(1);
        const double start = Time::timeAsDouble;
        s.anim->StartCoroutine(
            "DynamicObjectAnimation",
            s.anim->DynamicObjectAnimation("PullLever", Vector3(1, 0.5f, 0), set.use, 1.5f));
        world.RunFrames(2);
        EXPECT_EQ(set.lever->pulls, 0) << "not while still turned away";
        // Rotation being switched off marks the end of the turn, so this moment is the starting
        // point for the quarter second before the pull.
        ASSERT_TRUE(world.RunUntil([&] { return !s.anim->currentlyRotating; }, 3.0));
        EXPECT_LE(FacingError(*s.body, Vector3(1, 0, 0)), s.anim->maxAngleDeviation);
        const double faced = Time::timeAsDouble;
        ASSERT_TRUE(world.RunUntil([&] { return set.lever->pulls == 1; }, 1.0));
        EXPECT_NEAR(set.lever->pulledAt - faced, 0.25, 0.02) << "the hand reaches the object a moment later";
        EXPECT_GT(set.lever->pulledAt - start, 0.25);
        EXPECT_EQ(s.animator->Count("PullLever"), hasMove ? 1 : 0);
        EXPECT_EQ(s.anim->currentlyRotating, !hasMove) << "the body holds still for the move, if any";
        ASSERT_TRUE(world.RunUntil([&] { return s.anim->currentlyRotating; }, 3.0));
        // Rotation returns after the 1.5 seconds passed in as the length of the move, or together
        // with the pull when there is no move to wait for.
        EXPECT_NEAR(Time::timeAsDouble - set.lever->pulledAt, hasMove ? 1.5 : 0.0, 0.05);
        EXPECT_FALSE(s.anim->useCustomRotation);
        world.RunFrames(1);
        EXPECT_FALSE(set.use) << "the object is let go";
        EXPECT_EQ(set.lever->pulls, 1);
    }
}

TEST(BodyMovesTest, ASlowSoldierAtItsCoverSpotCrouchesAndStandsToFireFromIt) {
    TestWorld world;
    Soldier s = MakeSoldier();
    bool firing = false;
    s.anim->gun.firing = [&firing] { return firing; };
    s.anim->gun.shouldFireFromCover = [] { return true; };
    world.RunFrames(1);
    // Being in cover is not enough to crouch. The spot 3 metres away fails on distance, then 0.5
    // metres at speed 2 fails on speed, and only 0.5 metres at speed 1 passes.
    s.agent->inCover = true;
    s.agent->currentCoverNodePos = Vector3(0, 0, 3);
    world.RunFrames(2);
    EXPECT_FALSE(s.animator->Flag("Crouching")) << "three metres from the spot";
    s.agent->currentCoverNodePos = Vector3(0, 0, 0.5f);
    s.nav->velocity = Vector3(0, 0, 2);
    world.RunFrames(2);
    EXPECT_FALSE(s.animator->Flag("Crouching")) << "still running in";
    s.nav->velocity = Vector3(0, 0, 1);
    world.RunFrames(2);
    EXPECT_TRUE(s.animator->Flag("Crouching"));
    firing = true;
    world.RunFrames(1);
    EXPECT_FALSE(s.animator->Flag("Crouching")) << "up to fire over it";
    firing = false;
    world.RunFrames(1);
    EXPECT_TRUE(s.animator->Flag("Crouching"));
    s.agent->inCover = false;
    world.RunFrames(1);
    EXPECT_FALSE(s.animator->Flag("Crouching"));
}

TEST(BodyMovesTest, AdvancedCoverTakesThePoseOfItsSideAndAimsAfterTheTransition) {
    struct Case {
        int face;
        const char* pose;
    };
    // The side given to StartAdvancedCover selects the pose: 0 is the centre, 1 the right and -1
    // the left.
    const Case cases[] = {{0, "CoverCenter"}, {1, "CoverRight"}, {-1, "CoverLeft"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        TestWorld world;
        Soldier s = MakeSoldier();
        bool firing = false;
        bool held = false;
        s.anim->gun.firing = [&firing] { return firing; };
        s.anim->gun.shouldFireFromCover = [] { return true; };
        // Records the last order to the gun: true keeps it from aiming, false lets it aim again.
        s.anim->gun.setStopForCover = [&held](bool on) { held = on; };
        world.RunFrames(1);
        s.anim->StartAdvancedCover(Vector3(1, 0, 0), c.face);
        s.agent->inCover = true;
        world.RunFrames(2);
        EXPECT_FALSE(s.animator->Flag("Cover")) << "not before arriving";
        s.nav->arrived = true;
        world.RunFrames(2);
        EXPECT_TRUE(s.animator->Flag("Cover"));
        EXPECT_TRUE(held) << "tucked in, the gun does not aim";

        firing = true;
        // The pose is taken at once, but the gun is released only between 0.3 and 0.6 seconds
        // after firing begins.
        world.RunFor(0.3);
        EXPECT_TRUE(s.animator->Flag(c.pose));
        EXPECT_TRUE(held) << "still stepping out";
        world.RunFor(0.3);
        EXPECT_FALSE(held) << "out of cover the gun aims";
        world.RunFor(2.0);
        EXPECT_LT(FacingError(*s.body, Vector3(1, 0, 0)), 1.0f) << "the body faces the way it stands out";

        firing = false;
        // Going back behind cover has no such delay: one frame after firing stops, the gun is held
        // again.
        world.RunFrames(1);
        EXPECT_TRUE(held);
        EXPECT_FALSE(s.animator->Flag("CoverCenter"));
        s.agent->inCover = false;
        world.RunFrames(1);
        EXPECT_FALSE(s.animator->Flag("Cover"));
        EXPECT_FALSE(held);
        // Leaving cover clears the animator's flag and frees the gun; this call must also give up
        // the custom rotation that holds the body's facing.
        s.anim->EndAdvancedCover();
        EXPECT_FALSE(s.anim->useCustomRotation);
    }
}

}  // namespace
