#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Templates.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/ShellEjection.h"
#include "player/weapons/TempAudioTimer.h"
#include "tests/player/weapons/DamageReceiver.h"
#include "tests/support/TestWorld.h"

// Internal linkage, so each test file has its own copy.
namespace {

/// A test world with a scene's object pool: ring 0 holds sound emitters, further rings what a test asks.
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        Templates::Register("TestSoundEmitter", []() -> GameObject& {
            GameObject& emitter = GameObject::Create("TestSoundEmitter");
            emitter.AddComponent<AudioSource>().playOnAwake = false;
            emitter.AddComponent<TempAudioTimer>();
            return emitter;
        });
        Templates::Register("TestBlank", []() -> GameObject& { return GameObject::Create("TestBlank"); });
        // The pooled things of a shot, floating (no gravity) so a test reads their launch alone.
        Templates::Register("TestShell", []() -> GameObject& {
            GameObject& shell = GameObject::Create("TestShell");
            shell.AddComponent<SphereCollider>();
            shell.AddComponent<Rigidbody>().SetUseGravity(false);
            shell.AddComponent<ShellEjection>();
            return shell;
        });
        Templates::Register("TestArrow", []() -> GameObject& {
            GameObject& arrow = GameObject::Create("TestArrow");
            arrow.layer = 12;
            arrow.AddComponent<BoxCollider>();
            arrow.AddComponent<Rigidbody>().SetUseGravity(false);
            arrow.AddComponent<ArrowObject>();
            return arrow;
        });
        Templates::Register("TestGrenade", []() -> GameObject& {
            GameObject& grenade = GameObject::Create("TestGrenade");
            grenade.AddComponent<SphereCollider>();
            grenade.AddComponent<Rigidbody>().SetUseGravity(false);
            grenade.AddComponent<GrenadeObject>().explosiveHitPoints = 30;
            grenade.AddComponent<DamageReceiver>();  // stands in for its explosive
            return grenade;
        });
    }

    /// A pool whose ring 0 holds `sounds` emitters and ring i (i >= 1) `rings[i - 1]`; started as a level
    /// load starts it.
    OrvikObjectPool& MakePool(int sounds, std::vector<std::pair<std::string, int>> rings = {}) {
        GameObject& object = GameObject::Create("ObjectPool");
        OrvikObjectPool& made = object.AddComponent<OrvikObjectPool>();
        made.objRegistry.push_back(Ring("TestSoundEmitter", sounds));
        for (auto& [name, size] : rings)
            made.objRegistry.push_back(Ring(name, size));
        world.RunFrames(1);
        return made;
    }

    static MultiDimensionalPool Ring(const std::string& templateName, int size) {
        MultiDimensionalPool ring;
        ring.templateName = templateName;
        ring.poolSize = size;
        return ring;
    }

    static AudioClipRef Clip(float seconds) {
        return AudioClip::Create("clip", static_cast<int>(seconds * 8000), 1, 8000);
    }

    /// Runs frames until `seconds` of game time have passed.
    void RunGameTime(double seconds) {
        const double end = Time::timeAsDouble + seconds - 1e-6;
        while (Time::timeAsDouble < end)
            world.RunFrames(1);
    }

    TestWorld world;
};

}  // namespace
