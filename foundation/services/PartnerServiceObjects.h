#pragma once

struct AppSettings;

/// The game's attribution, marketing-event and in-app review wrappers, each on its own object
/// ("AttributionManager", "MarketingEventManager", "InAppReviewManager"), created once at start-up and
/// kept across scene loads.
namespace PartnerServiceObjects {
/// Creates them from the build's settings: the developer key, the marketing identifiers and the debug
/// switches come from `settings`, the debug logs are on.
void Create(const AppSettings& settings);
}  // namespace PartnerServiceObjects
