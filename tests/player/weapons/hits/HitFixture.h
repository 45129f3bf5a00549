#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/hits/HitRouting.h"
#include "tests/support/TestWorld.h"

/// A loaded level with the player's weapon and body (kept asleep: the routing reads only their fields)
/// and helpers that make things to shoot and the hit records that strike them.
class HitFixture : public ::testing::Test {
protected:
    TestWorld world;
    WeaponBehavior* weapon = nullptr;
    FPSPlayer* player = nullptr;

    void SetUp() override {
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        SceneManager::RegisterScene("HitRoutingTest", [] {});
        ASSERT_TRUE(world.LoadScene("HitRoutingTest"));
        world.RunFor(1.0);  // hit times are read against a clock that has moved
        GameObject& body = GameObject::Create("FPS Player");
        body.SetActive(false);
        player = &body.AddComponent<FPSPlayer>();
        player->hitTime = -1.0f;
        GameObject& holder = GameObject::Create("Rifle");
        holder.SetActive(false);
        weapon = &holder.AddComponent<WeaponBehavior>();
        weapon->fpsPlayer = player;
        weapon->damage = 25;
        weapon->offhandMeleeDamage = 80.0f;
    }

    /// A box of 1 m on `layer`, `distance` ahead of the weapon.
    GameObject& Thing(const std::string& name, int layer, float distance = 5.0f) {
        GameObject& thing = GameObject::Create(name);
        thing.layer = layer;
        thing.transform().SetPosition(Vector3(0, 0, distance));
        thing.AddComponent<BoxCollider>().SetSize(Vector3(1, 1, 1));
        Physics::SyncTransforms();
        return thing;
    }

    /// A soldier with a health and one hit box part (tagged "HitBox", on the world layer).
    CombatAI::HitBox& Soldier(const std::string& name, float distance, float factor = 1.0f, int team = 2) {
        GameObject& root = GameObject::Create(name);
        root.SetActive(false);
        root.transform().SetPosition(Vector3(0, 0, distance));
        root.AddComponent<CombatAI::HealthScript>().teamID = team;
        GameObject& part = GameObject::Create(name + " Head");
        part.transform().SetParent(&root.transform(), false);
        part.tag = "HitBox";
        part.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.3f));
        auto& box = part.AddComponent<CombatAI::HitBox>();
        box.damageMultiplyer = factor;
        root.SetActive(true);
        Physics::SyncTransforms();
        return box;
    }

    static RaycastHit HitOn(GameObject& object) {
        RaycastHit hit;
        hit.collider = object.GetComponent<Collider>();
        hit.point = object.transform().position() - Vector3(0, 0, 0.5f);
        hit.normal = Vector3(0, 0, -1);
        hit.distance = hit.point.z;
        return hit;
    }

    bool Shoot(GameObject& object, bool secondCast = false) {
        return HitRouting::HitObject(*weapon, HitOn(object), Vector3::forward, secondCast);
    }
    bool HitTimeMarked() const { return player->hitTime == Time::time; }
};
