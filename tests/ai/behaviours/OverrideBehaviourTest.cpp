/*
 * Checks how a temporary behaviour takes over from a soldier's normal one and gives control back.
 * The tests trigger it through the agent's own calls, SetOverrideBehaviour or a dynamic object's
 * offer, look at the flags and at navigation while it runs, then wait for its component to
 * disappear. That removal is the common sign of the end, and by then the busy flags must be clear.
 * The last test covers how a parkour link registers with the controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/behaviours/ChargeTarget.h"
#include "ai/behaviours/DynamicObject.h"
#include "ai/behaviours/FlankBehaviour.h"
#include "ai/behaviours/Stagger.h"
#include "ai/behaviours/ThrowGrenade.h"
#include "ai/core/AIHooks.h"
#include "ai/navigation/DynamicObjectScript.h"
#include "ai/navigation/TacticalNavLink.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/scene/Templates.h"
#include "tests/ai/AgentNavLevel.h"

// The behaviours the core puts in charge for a moment (staggers, throws, squad orders, dynamic
// objects) and the charge, on the navigation mesh of the small level.
namespace {

using CombatAI::BaseScript;
using namespace ai_nav;

TEST(OverrideBehaviourTest, AStaggerNeedsRoomBehindAndAlwaysClearsTheFlag) {
    for (const bool wallBehind : {false, true}) {
        TestWorld world;
        std::vector<std::pair<Vector3, Vector3>> walls;
        // The wall's near face is 1 m behind the soldier, which leaves no room to stagger back.
        if (wallBehind) walls.push_back({Vector3(0, 1.5f, -1.2f), Vector3(4, 3, 0.4f)});
        LoadLevel(world, LevelSelectionNew::MULTIPLAYER, walls);
        BaseScript& agent = Walker({});
        world.RunFrames(2);
        agent.StaggerAgent();
        world.RunFrames(1);
        // When blocked, the behaviour is never added and navigation keeps running, so nothing
        // would clear the flag at the end of a stagger. The checks after the wait make sure it is
        // cleared on that path too.
        EXPECT_EQ(agent.GetComponent<CombatAI::Stagger>() != nullptr, !wallBehind) << wallBehind;
        EXPECT_EQ(agent.navI->AgentEnabled(), wallBehind) << "a stagger halts navigation";
        world.RunFor(agent.staggerTime + 0.2f);
        EXPECT_FALSE(agent.isStaggered);
        EXPECT_TRUE(agent.navI->AgentEnabled());
        EXPECT_EQ(agent.GetComponent<CombatAI::Stagger>(), nullptr);
    }
}

TEST(OverrideBehaviourTest, AGrenadeThrowStopsTheSoldierExceptInAssault) {
    for (const int mode : {LevelSelectionNew::MULTIPLAYER, LevelSelectionNew::ASSAULT}) {
        TestWorld world;
        int thrown = 0;
        // The factory counts in this pass's own variable, so it is registered inside the loop.
        Templates::Register("Test Grenade", [&thrown]() -> GameObject& {
            ++thrown;
            return GameObject::Create("Grenade");
        });
        LoadLevel(world, mode);
        BaseScript& agent = Walker({});
        Transform& hand = Marker("Hand", Vector3(0, 1.5f, 0));
        world.RunFrames(2);
        agent.ThrowGrenade("Test Grenade", Vector3(0, 0, 10), &hand);
        EXPECT_TRUE(agent.isStaggered);
        // The grenade is created within the ThrowGrenade call itself, before another frame runs.
        EXPECT_EQ(thrown, 1);
        world.RunFrames(1);
        // In assault the soldier keeps moving while it throws. In the other mode navigation is off
        // until the throw ends.
        EXPECT_EQ(agent.navI->AgentEnabled(), mode == LevelSelectionNew::ASSAULT) << mode;
        world.RunFor(0.6);
        EXPECT_FALSE(agent.isStaggered);
        EXPECT_TRUE(agent.navI->AgentEnabled());
        EXPECT_EQ(agent.GetComponent<CombatAI::ThrowGrenade>(), nullptr);
        // The factory names its object "Grenade", and the suffix comes from instantiating the
        // template.
        const GameObject* grenade = GameObject::Find("Grenade(Clone)");
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->transform().parent(), nullptr) << "let go of";
    }
}

TEST(OverrideBehaviourTest, AFlankWalksItsPositionsOnceThenEnds) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker({.tune = [](BaseScript& a) { a.closeEnoughToPatrolNodeDist = 1.0f; }});
    world.RunFrames(2);
    auto& flank = agent.gameObject().AddComponent<CombatAI::FlankBehaviour>();
    // The nodes are set before the behaviour is put in charge, so it has a route from its first
    // update.
    flank.SetNodes({&Marker("F1", Vector3(6, 0, 0)), &Marker("F2", Vector3(6, 0, 6))});
    ASSERT_TRUE(agent.SetOverrideBehaviour(Ref<CombatAI::CustomAIBehaviour>(&flank), false));
    // A route that wrapped like a patrol would never remove its component, so reaching this
    // condition shows a single pass.
    ASSERT_TRUE(
        world.RunUntil([&] { return agent.GetComponent<CombatAI::FlankBehaviour>() == nullptr; }, 15.0));
    // The last node counts as reached within 1 m, and the other half metre is slack.
    EXPECT_LT(Flat(agent.transform().position(), Vector3(6, 0, 6)), 1.5f);
}

TEST(OverrideBehaviourTest, AChargeGoesToTheKeyTransformFirst) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    // The key lies to the left and the player to the right, so the two possible targets can't be
    // confused.
    Transform& key = Marker("Key", Vector3(-8, 0, 8));
    BaseScript& agent = Walker(
        {.type = BaseScript::AIType::Berserker, .tune = [&](BaseScript& a) { a.keyTransform = &key; }});
    CombatAI::TargetScript& player = ai_test::PlayerRig(1, Vector3(10, 0, 0));
    world.RunFrames(2);
    agent.SetMyTarget(&player.transform(), &player.transform());
    agent.StartEngage();
    ASSERT_NE(dynamic_cast<CombatAI::ChargeTarget*>(agent.currentBehaviour.get()), nullptr);
    world.RunFor(0.3);
    EXPECT_EQ(agent.currentBehaviour->targetVector, key.position());
    // The key is taken away long before the soldier could reach it. The charge must look at the
    // field again as it runs and fall back to the player.
    agent.keyTransform = nullptr;
    world.RunFor(0.3);
    EXPECT_EQ(agent.currentBehaviour->targetVector, player.transform().position());
}

// A dynamic object's spot receives the soldier's callback.
class Table : public Behaviour {
public:
    int pushes = 0;
    // Extends the base class's message table with one entry, so a callback sent by name finds
    // Push. The table is a local static, built on the first call and shared by all instances.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("UseDynamicObject", &Table::Push)});
        return table;
    }
    void Push() { ++pushes; }
};

TEST(OverrideBehaviourTest, ADynamicObjectServesOneSoldierUntilEnabledAgain) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& first = Walker({.name = "First", .position = Vector3(2, 0, 0), .tune = {}});
    BaseScript& second = Walker({.name = "Second", .position = Vector3(-2, 0, 0), .tune = {}});
    for (BaseScript* agent : {&first, &second})
        agent->myTargetScript->canAcceptDynamicObjectRequests = true;
    GameObject& object = GameObject::Create("Table");
    object.transform().SetPosition(Vector3(0, 0, 6));
    Table& table = object.AddComponent<Table>();
    auto& dynamic = object.AddComponent<CombatAI::DynamicObjectScript>();
    // The list has to contain the walkers' team, or the offer would find nobody to take it.
    dynamic.teamsToAlert = {2};
    // Neither soldier has a target, so an object that required a fight would be refused.
    dynamic.requireEngaging = false;
    dynamic.dynamicObjectTransform = &object.transform();
    world.RunFrames(2);
    dynamic.oddsToLookEachCycle = 0.0f;  // the test offers it itself
    ASSERT_TRUE(dynamic.OfferToNearbyAgents());
    // Being taken switches the object off, which keeps the second soldier from getting it as well.
    EXPECT_FALSE(dynamic.currentlyEnabled);
    const int takers = (first.GetComponent<CombatAI::DynamicObject>() ? 1 : 0) +
                       (second.GetComponent<CombatAI::DynamicObject>() ? 1 : 0);
    // Both soldiers stand about 6.3 m away, so the test counts takers and doesn't expect a
    // particular one.
    EXPECT_EQ(takers, 1);
    ASSERT_TRUE(world.RunUntil([&] { return table.pushes == 1; }, 10.0));
    ASSERT_TRUE(world.RunUntil([&] { return !first.usingDynamicObject && !second.usingDynamicObject; }, 3.0));
    EXPECT_EQ(first.GetComponent<CombatAI::DynamicObject>(), nullptr);
    // Two more seconds show that the finished use is not repeated while the object stays switched
    // off.
    world.RunFor(2.0);
    EXPECT_EQ(table.pushes, 1);
    dynamic.EnableDynamicObject();
    EXPECT_TRUE(dynamic.OfferToNearbyAgents());
}

TEST(OverrideBehaviourTest, ALinkRegistersWithItsMoveAndFarEnd) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    GameObject& start = GameObject::Create("Link");
    // The object stays inactive until the link's ends and the move are set, because the script
    // reads them when it is activated.
    start.SetActive(false);
    start.transform().SetPosition(Vector3(3, 0, 3));
    GameObject& end = GameObject::Create("Link end");
    end.transform().SetPosition(Vector3(3, 0, 6));
    auto& link = start.AddComponent<OffMeshLink>();
    link.startTransform = &start.transform();
    link.endTransform = &end.transform();
    auto& tactical = start.AddComponent<CombatAI::TacticalNavLink>();
    tactical.animtype = CombatAI::TacticalNavLink::AnimType::Leap;
    start.SetActive(true);
    // The animation name is derived from the enum on activation; the test never sets it.
    EXPECT_EQ(tactical.animString, "Leap");
    EXPECT_EQ(tactical.destTransform.get(), &end.transform());
    Ref<CombatAI::TacticalNavLink> nearest;
    // The search reports success by its return value and hands the link back through the
    // reference. This is the one link the test adds, so it must be the nearest to the origin.
    ASSERT_TRUE(CombatAI::ControllerScript::currentController->GetClosestParkourLink(Vector3::zero, nearest));
    EXPECT_EQ(nearest.get(), &tactical);
}

}  // namespace
