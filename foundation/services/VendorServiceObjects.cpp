/*
 * Builds the service objects in code and sets the fields that control their start. Each object
 * gets one component, and the settings are written onto it directly after it is added.
 */
#include "foundation/services/VendorServiceObjects.h"

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "platform/core/GameObject.h"

namespace VendorServiceObjects {

void Create() {
    auto& remoteConfig = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remoteConfig.scriptableObject =
        RemoteConfig_Scriptable::LoadFile(RemoteConfig_Scriptable::DefaultsPath());
    remoteConfig.isAutoInitilized = true;
    remoteConfig.isStartingDelay = true;
    // Longer than the 0.3 s of the crash reports below, so the two delays differ.
    remoteConfig.startingDelay = 0.4f;
    remoteConfig.isDebugLog = true;

    // Only the debug log is set here; the other analytics settings keep the component's own
    // defaults.
    auto& analytics = GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    analytics.isDebugLog = true;

    auto& crashReports = GameObject::Create("CrashReportManager").AddComponent<CrashReportManager>();
    crashReports.isAutoInitilized = true;
    crashReports.isStartingDelay = true;
    crashReports.startingDelay = 0.3f;
    crashReports.isDebugLog = true;
}

}  // namespace VendorServiceObjects
