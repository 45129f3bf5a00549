#include <gtest/gtest.h>

#include "ai/cover/CoverFinderScript.h"
#include "ai/cover/CoverNodeScript.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

// Cover nodes scored against a threat standing at (0, 1, 20), each node hidden (or not) by a low wall
// 1 m in front of it, towards the threat.
namespace {

using CombatAI::CoverFinderScript;
using CombatAI::CoverNodeScript;
using namespace ai_test;

const Vector3 kThreat(0, 1, 20);

CoverNodeScript& Node(const std::string& name, const Vector3& at, bool wall, float group = 0.0f) {
    GameObject& object = GameObject::Create(name);
    object.tag = "Cover";
    object.transform().SetPosition(at);
    auto& node = object.AddComponent<CoverNodeScript>();
    node.coverNodeGroup = group;
    node.shouldAutoChooseDirection = false;
    if (wall) Wall(Vector3(at.x, 0.6f, at.z + 1.0f), Vector3(2, 1.2f, 0.4f));
    return node;
}

struct Scene {
    CoverNodeScript* near = nullptr;     // in the band, nearest the agent
    CoverNodeScript* far = nullptr;      // in the band, farther
    CoverNodeScript* open = nullptr;     // no wall: the threat sees it
    CoverNodeScript* grouped = nullptr;  // in the band but of another group
    CoverNodeScript* close = nullptr;    // hidden, but within 10 m of the threat
    CoverFinderScript* finder = nullptr;
    Transform* threat = nullptr;
};

Scene Build(TestWorld& world) {
    Floor();
    Scene s;
    s.near = &Node("Near", Vector3(0, 0.5f, 8), true);
    s.far = &Node("Far", Vector3(10, 0.5f, 8), true);
    s.open = &Node("Open", Vector3(-12, 0.5f, 5), false);
    s.grouped = &Node("Grouped", Vector3(-6, 0.5f, 7), true, 1.0f);
    s.close = &Node("Close", Vector3(4, 0.5f, 16), true);
    Controller(LevelSelectionNew::MULTIPLAYER);
    GameObject& agent = GameObject::Create("Agent");
    s.finder = &agent.AddComponent<CoverFinderScript>();
    s.finder->shouldUseDynamicCover = false;
    s.threat = &GameObject::Create("Threat").transform();
    s.threat->SetPosition(kThreat);
    Physics::SyncTransforms();
    world.RunFrames(1);
    return s;
}

TEST(CoverFinderTest, NodesAreValidWhenHiddenWithAClearFiringSpot) {
    TestWorld world;
    Scene s = Build(world);
    EXPECT_TRUE(s.near->ValidCoverCheck(kThreat));
    EXPECT_TRUE(s.far->ValidCoverCheck(kThreat));
    EXPECT_FALSE(s.open->ValidCoverCheck(kThreat));
    EXPECT_EQ(s.near->GetSightNodePosition(), Vector3(0, 1.5f, 8));
    s.near->DeActivateNode();
    EXPECT_FALSE(s.near->ValidCoverCheck(kThreat));
    s.near->ActivateNode(1.0f);
    world.RunFor(0.9);
    EXPECT_FALSE(s.near->isActive);
    world.RunFor(0.2);
    EXPECT_TRUE(s.near->isActive);
}

TEST(CoverFinderTest, TheCombatRangeSearchTakesTheNearestInBandNodeAndNeverTheLastOneAgain) {
    TestWorld world;
    Scene s = Build(world);
    EXPECT_EQ(s.finder->coverNodeScripts.size(), 5u);
    CombatAI::CoverData first = s.finder->FindCover(s.threat);
    ASSERT_TRUE(first.foundCover);
    EXPECT_EQ(first.coverNodeScript.get(), s.near);
    EXPECT_EQ(first.hidingPosition, s.near->GetPosition());
    EXPECT_EQ(first.firingPosition, s.near->GetSightNodePosition());
    EXPECT_FALSE(first.isDynamicCover);
    // The last cover is not taken twice in a row; the in-band far node beats the nearer close one.
    EXPECT_EQ(s.finder->FindCover(s.threat).coverNodeScript.get(), s.far);
    EXPECT_EQ(s.finder->FindCover(s.threat).coverNodeScript.get(), s.near);
    // With no in-band node left, a hidden node out of the band is taken.
    s.near->setOccupied(true);
    s.far->setOccupied(true);
    EXPECT_EQ(s.finder->FindCover(s.threat).coverNodeScript.get(), s.close);
    s.close->setOccupied(true);
    EXPECT_FALSE(s.finder->FindCover(s.threat).foundCover) << "the other group's node is never taken";
    EXPECT_FALSE(s.finder->FindCover(nullptr).foundCover);
}

TEST(CoverFinderTest, TheRandomSearchIgnoresGroupAndLastCover) {
    TestWorld world;
    Scene s = Build(world);
    s.finder->currentCoverSeekMethod = CoverFinderScript::CoverSeekMethods::RandomCover;
    s.near->setOccupied(true);
    s.far->setOccupied(true);
    s.close->setOccupied(true);
    s.finder->lastCoverPos = s.grouped->GetPosition();
    EXPECT_EQ(s.finder->FindCover(s.threat).coverNodeScript.get(), s.grouped);
}

TEST(CoverFinderTest, TheRayScanHidesBehindAWallWhenNoNodeServes) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    // A low wall 4 m from the agent, between it and the threat.
    Wall(Vector3(4, 0.6f, 0), Vector3(0.4f, 1.2f, 6));
    GameObject& agent = GameObject::Create("Agent");
    agent.transform().SetPosition(Vector3(0, 0.5f, 0));
    auto& finder = agent.AddComponent<CoverFinderScript>();
    Transform& threat = GameObject::Create("Threat").transform();
    threat.SetPosition(Vector3(12, 1, 0));
    Physics::SyncTransforms();
    world.RunFrames(1);
    CombatAI::CoverData found = finder.FindCover(&threat);
    ASSERT_TRUE(found.foundCover);
    EXPECT_TRUE(found.isDynamicCover);
    EXPECT_EQ(found.coverNodeScript.get(), nullptr);
    // The first ray of the sweep to meet the wall gives the spot, 1 m back along that ray.
    EXPECT_GT(found.hidingPosition.x, 2.79f);
    EXPECT_LT(found.hidingPosition.x, 3.8f);
    EXPECT_TRUE(Physics::Linecast(found.hidingPosition, threat.position()));
    EXPECT_EQ(found.firingPosition, found.hidingPosition + Vector3(0, 1.5f, 0));
    EXPECT_FALSE(Physics::Linecast(found.firingPosition, threat.position()));
    EXPECT_EQ(finder.lastCoverPos, found.hidingPosition);
}

TEST(CoverFinderTest, ANodeWithoutANearWallKeepsItsForwardDirection) {
    TestWorld world;
    Floor();
    GameObject& lone = GameObject::Create("Lone");
    lone.transform().SetPosition(Vector3(0, 0.5f, 0));
    auto& open = lone.AddComponent<CoverNodeScript>();
    open.layerMask = 1 << 3;  // nothing on this layer
    GameObject& byWall = GameObject::Create("By wall");
    byWall.transform().SetPosition(Vector3(10, 0.5f, 0));
    auto& walled = byWall.AddComponent<CoverNodeScript>();
    Wall(Vector3(11, 1.5f, 0), Vector3(0.4f, 3, 3));
    Physics::SyncTransforms();
    world.RunFrames(1);
    EXPECT_EQ(open.advancedCoverDirection, Vector3(0, 0, 1));
    EXPECT_EQ(walled.advancedCoverDirection, Vector3(1, 0, 0));
}

}  // namespace
