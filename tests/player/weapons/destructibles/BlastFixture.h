/*
 * Builds a small Assault level for blast tests and reads back what a blast did to it. SetUp()
 * creates the level manager first, because an explosive looks for a running level when it starts;
 * the helpers then place objects at world positions and sync the physics so that queries see them
 * at once. SetOff() triggers an explosive and waits for the blast, after which a test reads
 * health, velocities and the kill counts.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/core/AIHooks.h"
#include "ai/health/HitBox.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/weapons/destructibles/ExplosiveObject.h"
#include "tests/support/TestWorld.h"

/// An Assault level being played (a level manager, kills reported), with helpers that place barrels,
/// soldiers of several hit boxes, walls and loose boxes.
class BlastFixture : public ::testing::Test {
protected:
    TestWorld world;
    GameManager* level = nullptr;
    int killsReported = 0;

    void SetUp() override {
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        SceneManager::RegisterScene("BlastTest", [] {});
        ASSERT_TRUE(world.LoadScene("BlastTest"));
        level = &GameObject::Create("GameManager").AddComponent<GameManager>();
        // The hook is shared by the whole program; each test's SetUp() points it at its own
        // counter.
        CombatAI::AIHooks::onEnemyKilled = [this] { ++killsReported; };
    }

    /// An explosive with a 1 m box at `at`, set up by the level (it starts in the next frame).
    ExplosiveObject& Explosive(const std::string& name, const Vector3& at) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.8f, 1.0f, 0.8f));
        auto& explosive = object.AddComponent<ExplosiveObject>();
        Physics::SyncTransforms();
        world.RunFrames(1);
        return explosive;
    }

    /// A soldier whose trunk part is at `trunk`, with a head (factor 2) 0.5 m above and legs 0.7 m below.
    CombatAI::HealthScript& Soldier(const std::string& name, const Vector3& trunk, float health = 100.0f) {
        GameObject& root = GameObject::Create(name);
        // Inactive until all three parts are attached, so the soldier's scripts start with a
        // complete body.
        root.SetActive(false);
        // The root is 1.2 m below the trunk, so a trunk at height 1.2 puts his feet on the ground
        // at 0.
        root.transform().SetPosition(trunk - Vector3(0, 1.2f, 0));
        auto& script = root.AddComponent<CombatAI::HealthScript>();
        script.health = health;
        // The order in which the parts are added is the index PartOf() takes: 0 head, 1 trunk, 2
        // legs.
        Part(root, name + " Head", trunk + Vector3(0, 0.5f, 0), 2.0f);
        Part(root, name + " Trunk", trunk, 1.0f);
        Part(root, name + " Legs", trunk - Vector3(0, 0.7f, 0), 1.0f);
        root.SetActive(true);
        Physics::SyncTransforms();
        return script;
    }

    // An index past the last part throws and fails the test.
    static CombatAI::HitBox& PartOf(CombatAI::HealthScript& soldier, int index) {
        std::vector<CombatAI::HitBox*> parts;
        soldier.gameObject().GetComponentsInChildren(parts);
        return *parts.at(static_cast<std::size_t>(index));
    }

    GameObject& Wall(const Vector3& at, const Vector3& size) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>().SetSize(size);
        Physics::SyncTransforms();
        return wall;
    }

    // Without gravity the box hangs still, so any speed it has afterwards came from the blast.
    Rigidbody& LooseBox(const Vector3& at) {
        GameObject& box = GameObject::Create("Loose Box");
        box.transform().SetPosition(at);
        box.AddComponent<BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 0.4f));
        auto& body = box.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        Physics::SyncTransforms();
        return body;
    }

    /// Wears the explosive down and lets its delayed blast happen.
    void SetOff(ExplosiveObject& explosive) {
        // Takes all the remaining hit points in one go. The extra 0.05 s is more than a frame at
        // 30 per second, so the blast has happened on return, but not that of another explosive it
        // set off.
        explosive.ApplyDamage(explosive.hitPoints);
        world.RunFor(explosive.damageDelay + 0.05);
    }

    // Both counts live in the level manager, so they can be read only while it exists, and they
    // add up over all the blasts of a test.
    int BarrelKills() const { return level->objectiveStats[GameManager::isBarrelExplosion]; }
    int GrenadeKills() const { return level->objectiveStats[GameManager::isGrenadeKill]; }

private:
    static void Part(GameObject& root, const std::string& name, const Vector3& at, float factor) {
        GameObject& part = GameObject::Create(name);
        // Parented first and then placed, so at is a world position whatever the root's own
        // position.
        part.transform().SetParent(&root.transform(), false);
        part.transform().SetPosition(at);
        part.tag = "HitBox";
        part.AddComponent<BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 0.4f));
        part.AddComponent<CombatAI::HitBox>().damageMultiplyer = factor;
    }
};
