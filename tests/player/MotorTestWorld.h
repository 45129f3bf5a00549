#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedVendor.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "scenes/PlayerRig.h"
#include "scenes/WorldObjectsLevel.h"
#include "tests/support/TestWorld.h"

/// The world-objects level with the player rig, on the simulated clock, with remote configuration
/// answering a chosen "DamageControl".
class MotorTestWorld : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    FPSPlayer* player = nullptr;

    void Load(const std::string& damageControl = "1.0", int mode = LevelSelectionNew::ASSAULT) {
        PlayerRig::Register();
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("MotorTest", [damageControl] {
            auto& remote = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
            remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
            remote.scriptableObject->RemoteConfig_Keys = {{"DamageControl", damageControl}};
            remote.isAutoInitilized = false;
            WorldObjectsLevel::Build();
        });
        ASSERT_TRUE(world.LoadScene("MotorTest"));
        player = FindObjectOfType<FPSPlayer>();
        ASSERT_NE(player, nullptr);
        world.RunFor(0.5);
    }

    FPSRigidBodyWalker& Walker() { return *player->FPSWalkerComponent; }
    Rigidbody& Body() { return *player->GetComponent<Rigidbody>(); }
    Vector3 Position() { return player->transform().position(); }

    /// Puts the body (its centre; the feet are 1 m lower when standing) at `at`, at rest.
    void Place(const Vector3& at) {
        player->transform().SetPosition(at);
        Body().SetVelocity(Vector3::zero);
    }

    /// Sets the controls on the player's input (for the fields it has) and on the motor's copy.
    template <class Field>
    void Drive(Field MotorInput::*field, Field value) {
        Walker().input.*field = value;
        WriteInput(*player->InputComponent, field, value);
    }
    void Stick(float x, float y) {
        Drive(&MotorInput::moveX, x);
        Drive(&MotorInput::moveY, y);
    }
    /// A press for one frame.
    void Tap(bool MotorInput::*field) {
        Drive(field, true);
        world.RunFrames(1);
        Drive(field, false);
        world.RunFrames(1);
    }
    /// Seconds until `done`, or -1 when `timeout` passes first.
    double SecondsUntil(const std::function<bool()>& done, double timeout) {
        const double start = Time::timeAsDouble;
        return world.RunUntil(done, timeout) ? Time::timeAsDouble - start : -1.0;
    }

private:
    // The touch input owns these fields once it has them; the motor copies them each frame.
    template <class Field>
    static void WriteInput(InputControl& input, Field MotorInput::*field, Field value) {
        MotorInput mirror;
        mirror.ReadFrom(input);
        mirror.*field = value;
        mirror.WriteTo(input);
    }
};
