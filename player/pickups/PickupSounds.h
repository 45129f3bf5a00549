#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

/// The pickups' sounds: placed at the pickup, fully spatial, heard from 1 to 500 m.
namespace PickupSounds {
inline constexpr float kWeaponVolume = 2.0f;
inline constexpr float kItemVolume = 0.75f;
void Play(const AudioClipRef& clip, const Vector3& at, float volume);
}  // namespace PickupSounds
