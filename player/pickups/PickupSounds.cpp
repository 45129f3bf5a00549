/*
 * Plays a clip at the given place and ignores an unset one.
 */
#include "player/pickups/PickupSounds.h"

#include "player/weapons/PlayAudioAtPos.h"

void PickupSounds::Play(const AudioClipRef& clip, const Vector3& at, float volume) {
    if (clip) PlayAudioAtPos::PlayClipAt(clip, at, volume, 1.0f, 1.0f, 1.0f, 500.0f);
}
