#pragma once
#include "platform/math/Vector3.h"

class KillCamera;

/// The level's one kill camera: an active object "Kill Camera" standing at `at`, its camera (drawn over
/// the player's) and `KillCamera` off, with the fake gun "Fake Muzzle" beside it, off too.
namespace KillCameraRig {
inline constexpr const char* kName = "Kill Camera";
KillCamera& Build(const Vector3& at);
}  // namespace KillCameraRig
