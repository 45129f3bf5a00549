// The scripted player and the enemy helicopter: shot at first while in sight, never walked to.
#include <gtest/gtest.h>

#include "ai/helicopter/Heli_Health.h"
#include "ai/senses/TargetScript.h"
#include "autoplay/EnemyPicker.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

namespace {

// Places box-shaped targets and walls by hand, runs two frames, then asks the picker for one
// choice from a fixed eye point. The choice carries both a target and whether it is visible, so
// each test checks the two together. A target in sight is one to shoot at; one out of sight is
// only a place to walk to.
class HelicopterPickTest : public ::testing::Test {
protected:
    TestWorld world;
    EnemyPicker picker;
    const Vector3 eye{0.0f, 1.6f, 0.0f};

    void SetUp() override { LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT; }

    // Heli_Health is the only component that sets a helicopter apart from a soldier; both join
    // team 2.
    static CombatAI::TargetScript& Target(const char* name, const Vector3& at, bool helicopter) {
        GameObject& body = GameObject::Create(name);
        body.transform().SetPosition(at);
        body.AddComponent<BoxCollider>().SetSize(helicopter ? Vector3(2.6f, 2.4f, 7.0f)
                                                            : Vector3(0.6f, 1.8f, 0.6f));
        if (helicopter) body.AddComponent<Heli_Health>();
        auto& target = body.AddComponent<CombatAI::TargetScript>();
        target.myTeamID = 2;
        return target;
    }
    static void Wall(const Vector3& at, const Vector3& size) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>().SetSize(size);
    }
};

TEST_F(HelicopterPickTest, AHelicopterInSightIsChosenBeforeANearerSoldier) {
    Target("Soldier", {0.0f, 0.0f, 8.0f}, false);
    // About 37 units from the eye against the soldier's 8, so choosing by distance alone would
    // fail here.
    CombatAI::TargetScript& heli = Target("Helicopter", {5.0f, 28.0f, 25.0f}, true);
    world.RunFrames(2);
    const auto choice = picker.Pick(eye);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->target.get(), &heli);
    EXPECT_TRUE(choice->visible);
}

TEST_F(HelicopterPickTest, AHelicopterOutOfSightIsNeverTheOneToWalkTo) {
    CombatAI::TargetScript& soldier = Target("Soldier", {0.0f, 0.0f, 30.0f}, false);
    Target("Helicopter", {0.0f, 28.0f, 6.0f}, true);
    // A roof over the player hides the helicopter, a wall the soldier.
    Wall({0.0f, 4.0f, 0.0f}, {30.0f, 0.5f, 30.0f});
    // The sight line drops from 1.6 at the eye towards the soldier at z 30 and meets this wall at
    // z 20, where it spans heights -1 to 3.
    Wall({0.0f, 1.0f, 20.0f}, {30.0f, 4.0f, 0.5f});
    world.RunFrames(2);
    const auto choice = picker.Pick(eye);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->target.get(), &soldier) << "the nearer helicopter is out of sight";
    EXPECT_FALSE(choice->visible);
}

}  // namespace
