#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SpatialAudio.h"

/// A voice's handle in a backend; 0 is no voice.
using VoiceId = std::uint32_t;

/// One sound to start: what, from where in the clip, when, and how loud.
struct VoiceStart {
    /// The clip (the backend keeps it alive while the voice sounds).
    AudioClipRef clip;
    /// Seconds into the clip to start from.
    double offset = 0.0;
    /// Seconds of the audio clock before it sounds (scheduled plays).
    double delay = 0.0;
    /// Linear gain 0..1, the source's volume times any one-shot scale.
    float volume = 1.0f;
    /// Playback speed; 1 is the clip's own pitch.
    float pitch = 1.0f;
    /// Starts again at the clip's end until stopped.
    bool loop = false;
    /// 0 (most important) to 256; a full mixer drops the least important voice.
    int priority = 128;
    /// 0 = flat, 1 = fully positioned in the world.
    float spatialBlend = 0.0f;
    /// Distance gain and balance at the start (SetSpatial changes them as things move).
    SpatialMix spatial;
    /// The instance id of the source that plays it.
    std::int64_t sourceId = 0;
    /// Started by PlayOneShot (overlapping) rather than Play.
    bool oneShot = false;
};

/// Where sources' voices are heard: the null backend (tests, headless) or a sound device. Sources keep
/// their own play state on the audio clock; a backend only makes the sound. Main thread only.
class AudioBackend {
public:
    /// Backends are owned through this interface.
    virtual ~AudioBackend() = default;
    /// A short name for the log ("null", "SDL2").
    virtual const char* Name() const = 0;
    /// Starts a voice; 0 when it was refused (no device, mixer full of more important voices).
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    /// Changes a voice's gain.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Changes a voice's speed.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    /// Changes a voice's distance gain and balance (the source works them out each frame).
    virtual void SetSpatial(VoiceId voice, const SpatialMix& mix) = 0;
    /// Holds or resumes a voice where it is.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Ends a voice (unknown or ended voices are ignored).
    virtual void Stop(VoiceId voice) = 0;
    /// The listener's master gain and global pause.
    virtual void SetListener(float volume, bool paused) = 0;
};
