#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/NPCRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/services/ScriptedVendor.h"
#include "player/FPSPlayer.h"
#include "scenes/KitSceneCharacters.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevel.h"
#include "tests/support/TestWorld.h"

/// The greybox test level with the player rig, its navigation mesh and the kit's "NPC Manager", and the
/// kit's character templates. `Dummy` makes a character without a walker: it stays where it is put, so
/// its health, registry and spawner can be driven directly.
class KitTestWorld : public ::testing::Test {
protected:
    static constexpr const char* kDummy = "Kit Test Dummy";

    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    FPSPlayer* player = nullptr;
    NPCRegistry* registry = nullptr;

    void Load(const std::function<void()>& extra = {}) {
        PlayerRig::Register();
        KitSceneCharacters::Register();
        Templates::Register(kDummy, []() -> GameObject& {
            GameObject& root = GameObject::Create(kDummy);
            root.layer = KitSceneCharacters::kLayer;
            auto& ai = root.AddComponent<AI>();
            root.AddComponent<CharacterDamage>().ai = &ai;
            return root;
        });
        SceneManager::RegisterScene("KitTest", [extra] {
            TestLevel::Build();
            GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "kit-test";
            GameObject::Create(NPCRegistry::kObjectName).AddComponent<NPCRegistry>();
            if (extra) extra();
        });
        ASSERT_TRUE(world.LoadScene("KitTest"));
        player = FindObjectOfType<FPSPlayer>();
        registry = FindObjectOfType<NPCRegistry>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(registry, nullptr);
    }

    /// A character from a template, set up by `tune` before it wakes.
    AI& Spawn(const char* kind, const Vector3& at, float yaw = 0.0f,
              const std::function<void(AI&)>& tune = {}) {
        GameObject* npc =
            Instantiate(kind, at, Quaternion::Euler(0.0f, yaw, 0.0f), nullptr, [&tune](GameObject& root) {
                if (AI* ai = root.GetComponent<AI>(); ai && tune) tune(*ai);
            });
        EXPECT_NE(npc, nullptr);
        Physics::SyncTransforms();
        return *npc->GetComponent<AI>();
    }

    AI& Dummy(const Vector3& at = {0.0f, 0.0f, 5.0f}, const std::function<void(AI&)>& tune = {}) {
        return Spawn(kDummy, at, 0.0f, tune);
    }

    static CharacterDamage& Health(AI& ai) { return *ai.GetComponent<CharacterDamage>(); }
};
