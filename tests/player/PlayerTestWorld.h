/*
 * Loads a scene called PlayerTest for a test, holding a remote-configuration object and the test
 * level, then finds the player and offers derived fixtures short ways to its parts. Load has to
 * come before the other helpers: until it has found the player, the pointer is null and Weapon,
 * Input and Walker would dereference it. Input written through Input() takes effect when the test
 * runs frames on the shared world.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedVendor.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/WeaponBehavior.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevel.h"
#include "tests/support/TestWorld.h"

/// The test level with the player rig, in a chosen mode, with remote configuration answering a chosen
/// "DamageControl" (its built-in default, the fetch never runs).
class PlayerTestWorld : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    FPSPlayer* player = nullptr;

    // The mode is set before the scene loads, so building the level can already depend on it. The
    // builder captures damageControl by value because it outlives this call's arguments.
    void Load(int mode, const std::string& damageControl = "1.0") {
        PlayerRig::Register();
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("PlayerTest", [damageControl] {
            auto& remote = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
            remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
            remote.scriptableObject->RemoteConfig_Keys = {{"DamageControl", damageControl}};
            remote.isAutoInitilized = false;
            TestLevel::Build();
        });
        // A failed ASSERT here returns from Load alone; the calling test still goes on to its next
        // statement.
        ASSERT_TRUE(world.LoadScene("PlayerTest"));
        player = FindObjectOfType<FPSPlayer>();
        ASSERT_NE(player, nullptr);
    }

    /// The bullet-time button, pressed for one frame.
    void PressBulletTime() {
        Input().bulletTimePress = true;
        world.RunFrames(1);
        Input().bulletTimePress = false;
    }
    WeaponBehavior& Weapon() { return *player->WeaponBehaviorComponent; }
    InputControl& Input() { return *player->InputComponent; }
    FPSRigidBodyWalker& Walker() { return *player->FPSWalkerComponent; }
};
