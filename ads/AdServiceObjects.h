#pragma once

struct AppSettings;

/// The ad layer's two objects, "AdMediationManager" (with its analytics queue) and "AdsManager", created
/// once at start-up and kept across scene loads.
namespace AdServiceObjects {
/// Creates them from the build's settings: the ad SDK's app id, the unit identifiers of each ad kind and
/// the debug switch. Failed loads are retried and shown ads replaced.
void Create(const AppSettings& settings);
}  // namespace AdServiceObjects
