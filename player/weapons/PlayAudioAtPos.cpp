/*
 * Borrows an emitter from the sound ring, sets up its source, plays it and starts the timer with
 * the clip's length.
 */
#include "player/weapons/PlayAudioAtPos.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/TempAudioTimer.h"

AudioSource* PlayAudioAtPos::PlayClipAt(const AudioClipRef& clip, const Vector3& pos, float vol, float blend,
                                        float pitch, float minDist, float maxDist) {
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    // The clip is tested before spawning, so a missing one does not use up an emitter's turn.
    if (!pool || !clip) return nullptr;
    GameObject* emitter = pool->SpawnPooledObj(PoolSlots::kSounds, pos, Quaternion::identity);
    if (!emitter) return nullptr;
    TempAudioTimer* timer = emitter->GetComponent<TempAudioTimer>();
    if (!timer || !timer->aSource) return nullptr;
    AudioSource& source = *timer->aSource;
    // The settings are written on every play because a reused emitter still carries those of its
    // last sound.
    source.SetClip(clip);
    source.spatialBlend = blend;
    source.minDistance = minDist;
    source.maxDistance = maxDist;
    source.SetVolume(vol);
    source.SetPitch(pitch);
    source.Play();
    timer->StartTimer(clip->length());
    return &source;
}
