/*
 * Tests the spawner that brings in a single ally. From a template name it makes him at its own
 * position, sends him to the patrol point and publishes him as TargetScript::commonTarget. When
 * the name has no template, both its baseScript and the shared target stay unset.
 */
#include <gtest/gtest.h>

#include "ai/HealthScript.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "ai/spawners/AllySpawner.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "scenes/SoldierTemplates.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace CombatAI;

TEST(AllySpawnerTest, TheAllyComesInOnTheSoldiersSideAsTheirSharedTargetAndWalksToHisPoint) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    // Makes the template names known, so that the spawner can find kAlly when it looks it up.
    SoldierTemplates::Register();
    GameObject::Create("AI Controller").AddComponent<ControllerScript>();
    GameObject& point = GameObject::Create("Ally Point");
    point.transform().SetPosition(Vector3(0, 0, 20));
    GameObject& object = GameObject::Create("Ally Spawner");
    object.transform().SetPosition(Vector3(3, 0, 5));
    auto& spawner = object.AddComponent<AllySpawner>();
    // The template and the patrol point are set only after AddComponent has returned, so the ally
    // has to be made in the frames that follow.
    spawner.AllyPrefab = SoldierTemplates::kAlly;
    spawner.patrolPoint = &point.transform();
    world.RunFrames(2);

    ASSERT_TRUE(spawner.baseScript);
    const GameObject& ally = spawner.baseScript->gameObject();
    // The half metre leaves room for movement during the two frames.
    EXPECT_LT((ally.transform().position() - Vector3(3, 0, 5)).magnitude(), 0.5f) << "made at the spawner";
    ASSERT_TRUE(ally.GetComponent<HealthScript>());
    EXPECT_EQ(ally.GetComponent<HealthScript>()->teamID, 2);
    ASSERT_TRUE(TargetScript::commonTarget.has_value());
    EXPECT_EQ(TargetScript::commonTarget->transform.get(), &ally.transform())
        << "the soldiers chase the ally";
    EXPECT_EQ(spawner.baseScript->targetTransform.get(), &point.transform());
    EXPECT_FALSE(spawner.baseScript->isStatic);
}

TEST(AllySpawnerTest, WithoutAnAllyTemplateNothingIsMadeAndTheSharedTargetStays) {
    TestWorld world;
    GameObject& object = GameObject::Create("Ally Spawner");
    auto& spawner = object.AddComponent<AllySpawner>();
    // No template is registered under this name, so the lookup finds nothing.
    spawner.AllyPrefab = "No Such Ally";
    world.RunFrames(2);
    EXPECT_FALSE(spawner.baseScript);
    EXPECT_FALSE(TargetScript::commonTarget.has_value());
}

}  // namespace
