#pragma once

/// The statics of the vendor service wrappers (instances, statuses, pending events, event handlers),
/// put back to their start values between tests.
namespace ServiceStatics {
/// Registers the wrappers' reset with StaticReset; cheap to call again.
void EnsureRegistered();
/// Puts every wrapper static back now.
void ResetAll();
}  // namespace ServiceStatics
