#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

class AudioSource;

/// One-shot sounds placed in the world, played on the pooled emitters of ring 0.
class PlayAudioAtPos {
public:
    /// Plays `clip` once at `pos`: volume, spatial blend (0 flat .. 1 placed), pitch, and the distances
    /// where the fall-off starts and ends. The emitter switches itself off after the clip's length in game
    /// time. Answers the emitter's source, or nullptr when there is no pool, no emitter or no clip.
    static AudioSource* PlayClipAt(const AudioClipRef& clip, const Vector3& pos, float vol,
                                   float blend = 1.0f, float pitch = 1.0f, float minDist = 1.0f,
                                   float maxDist = 500.0f);
};
