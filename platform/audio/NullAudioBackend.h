#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/AudioBackend.h"

/// The silent backend of tests and headless runs. It makes no sound and keeps a record of the voices
/// started, so a test can ask which clip played on which source, how loud, and with which distance gain
/// and balance (the latest the source passed on).
class NullAudioBackend : public AudioBackend {
public:
    /// One started voice and the audio clock when it started.
    struct Record {
        VoiceStart voice;
        double clock = 0.0;
        /// The voice's handle.
        VoiceId id = 0;
        /// The distance gain and balance last set (the start's until SetSpatial changes them).
        SpatialMix spatial;
    };
    /// The most recent records kept (older ones are dropped in halves).
    static constexpr std::size_t kRecordLimit = 512;

    /// "null".
    const char* Name() const override { return "null"; }
    /// Records the voice.
    VoiceId Start(const VoiceStart& voice) override;
    /// Nothing to change in silence.
    void SetVolume(VoiceId, float) override {}
    /// Nothing to change in silence.
    void SetPitch(VoiceId, float) override {}
    /// Records the voice's new mix.
    void SetSpatial(VoiceId voice, const SpatialMix& mix) override;
    /// Nothing to hold in silence.
    void SetPaused(VoiceId, bool) override {}
    /// Nothing to stop in silence.
    void Stop(VoiceId) override {}
    /// Keeps the listener state for tests.
    void SetListener(float volume, bool paused) override;

    /// Voices started, oldest first.
    const std::vector<Record>& Started() const { return records; }
    /// The record of a voice, or nullptr when it was dropped or never started.
    const Record* Find(VoiceId voice) const;
    /// The latest record of a source's voices, or nullptr.
    const Record* LatestOf(std::int64_t sourceId) const;
    /// Forgets the records.
    void ClearRecords() { records.clear(); }
    /// The listener's gain and pause as last set.
    float ListenerVolume() const { return listenerVolume; }
    /// Whether the listener was last paused.
    bool ListenerPaused() const { return listenerPaused; }

private:
    std::size_t IndexOf(VoiceId voice) const;
    std::vector<Record> records;
    VoiceId nextId = 1;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
};
