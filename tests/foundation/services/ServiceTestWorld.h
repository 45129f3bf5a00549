#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedVendor.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

/// A test world whose vendor services are scripted, with helpers to build the service objects.
class ServiceTestWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();

    /// Starts over with a new engine and a fresh scripted vendor (for tables of whole runs).
    void FreshRun() {
        world.Kill();
        world.ClearLog();
        vendor = ScriptedVendor::Install();
    }
    /// Boots a scene whose builder is `build`.
    void BootWith(std::function<void()> build) {
        SceneManager::RegisterScene("ServiceTest", std::move(build));
        world.Boot("ServiceTest");
    }

    /// A remote-configuration manager with these defaults, its debug log on.
    static RemoteConfigManager& MakeRemoteConfig(std::vector<DataType> defaults, bool autoStart = true,
                                                 bool delay = false) {
        auto& manager = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        manager.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
        manager.scriptableObject->RemoteConfig_Keys = std::move(defaults);
        manager.isAutoInitilized = autoStart;
        manager.isStartingDelay = delay;
        manager.isDebugLog = true;
        return manager;
    }
    static AnalyticsManager& MakeAnalytics(bool autoStart = true) {
        auto& manager = GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        manager.isAutoInitilized = autoStart;
        manager.isDebugLog = true;
        return manager;
    }
    static CrashReportManager& MakeCrashReports(bool autoStart = true) {
        auto& manager = GameObject::Create("CrashReportManager").AddComponent<CrashReportManager>();
        manager.isAutoInitilized = autoStart;
        manager.isDebugLog = true;
        return manager;
    }

    /// The real time of the n-th call of a service method, or -1 when there was none.
    double CallTime(std::string_view method, std::size_t n = 0) const {
        auto calls = vendor->CallsOf(method);
        return n < calls.size() ? calls[n].realtime : -1.0;
    }
    /// The details of every LogEvent call, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> details;
        for (const ServiceCall& call : vendor->CallsOf("LogEvent"))
            details.push_back(call.detail);
        return details;
    }
};

/// The clock stamps ("[5.300 s] ...") of the service log lines that contain `text`, in order.
inline std::vector<double> LogTimes(const TestWorld& world, std::string_view text) {
    std::vector<double> times;
    for (const auto& [level, line] : world.Log()) {
        if (line.find(text) == std::string::npos || line.empty() || line[0] != '[') continue;
        times.push_back(std::stod(line.substr(1)));
    }
    return times;
}
