#pragma once
#include <array>
#include <mutex>

#include "platform/audio/AudioBackend.h"

/// Mixes voices into interleaved stereo float frames at an output rate. A sound device's thread calls
/// Mix; the main thread starts and changes voices; one lock guards the voice table. Mixing allocates
/// nothing and never frees a clip (ended voices keep theirs until the main thread reuses the slot).
/// Each voice carries the distance gain and balance its source worked out; a balance towards one side
/// lowers the other side only (full centre).
class AudioMixer : public AudioBackend {
public:
    /// Voices mixed at once; a further voice replaces the least important one if it is no more important.
    static constexpr int kMaxVoices = 64;

    /// A mixer producing `outputRate` frames per second.
    explicit AudioMixer(int outputRate);

    /// "mixer".
    const char* Name() const override { return "mixer"; }
    /// Takes a free slot, or the least important voice if it is no more important.
    VoiceId Start(const VoiceStart& voice) override;
    /// Changes a voice's gain.
    void SetVolume(VoiceId voice, float volume) override;
    /// Changes a voice's speed.
    void SetPitch(VoiceId voice, float pitch) override;
    /// Changes a voice's distance gain and balance.
    void SetSpatial(VoiceId voice, const SpatialMix& mix) override;
    /// Holds or resumes a voice.
    void SetPaused(VoiceId voice, bool paused) override;
    /// Ends a voice.
    void Stop(VoiceId voice) override;
    /// The master gain and the global pause.
    void SetListener(float volume, bool paused) override;

    /// Writes `frames` stereo frames (2 × frames floats, each limited to -1..1).
    void Mix(float* out, int frames);
    /// Voices still sounding or waiting.
    int ActiveVoices() const;
    /// The output rate in Hz.
    int OutputRate() const { return rate; }

private:
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        long delayFrames = 0;
        float volume = 1.0f;
        SpatialMix spatial;
        int priority = 128;
        VoiceId id = 0;
        bool loop = false;
        bool paused = false;
        bool sounding = false;
    };

    Voice* Find(VoiceId id);
    Voice* FreeSlot(int priority);
    void MixVoice(Voice& voice, float* out, int frames) const;

    mutable std::mutex lock;
    std::array<Voice, kMaxVoices> voices;
    int rate;
    float master = 1.0f;
    bool listenerPaused = false;
    VoiceId nextId = 1;
};
