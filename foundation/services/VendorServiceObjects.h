#pragma once

/// The game's three service objects, "RemoteConfigManager", "AnalyticsManager" and
/// "CrashReportManager", created once at start-up and kept across scene loads.
namespace VendorServiceObjects {
/// Creates them as the start-up scene authors them: each starts itself after its delay, with its debug
/// log on, and remote configuration takes the authored defaults of data/remote-config/defaults.json.
void Create();
}  // namespace VendorServiceObjects
