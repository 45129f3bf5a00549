#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/MainThreadQueue.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedPartners.h"
#include "platform/services/ScriptedVendor.h"
#include "tests/support/TestWorld.h"

/// A test world with scripted vendor and partner services and the main-thread queue, for the attribution,
/// marketing and review wrappers.
class PartnerTestWorld : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    std::shared_ptr<ScriptedPartners> partners = ScriptedPartners::Install();

    /// Starts over with a new engine and fresh scripted services (for tables of whole runs).
    void FreshRun() {
        world.Kill();
        world.ClearLog();
        vendor = ScriptedVendor::Install();
        partners = ScriptedPartners::Install();
    }
    /// Boots a scene with the queue, remote configuration (started at once) and what `build` adds.
    void BootWith(std::function<void()> build, bool withRemoteConfig = true) {
        SceneManager::RegisterScene("PartnerTest", [build, withRemoteConfig] {
            MainThreadQueue::Bootstrap();
            if (withRemoteConfig) {
                auto& remote = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
                remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
                remote.isStartingDelay = false;
            }
            build();
        });
        world.Boot("PartnerTest");
    }
    /// Runs until the fetched values are live (the wrappers' triggers have run).
    void RunUntilFetched() {
        ASSERT_TRUE(
            world.RunUntil([] { return RemoteConfigManager::Instance()->IsRemoteValueFetched(); }, 3.0));
    }
    /// Whether any log line at all contains `text`.
    bool AnyLineHas(std::string_view text) const { return world.Logged(LogLevel::Debug, text); }
};
