/*
 * Owns the audio backend and derives a clock that leaves out listener pauses. All of it lives in
 * one State created on first use. Installing a backend destroys the previous one, so a reference
 * from Backend must not be kept across Use or Reset.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/StaticReset.h"
#include "platform/time/Time.h"

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend* null = static_cast<NullAudioBackend*>(backend.get());
    bool paused = false;
    double pausedAt = 0.0;
    double pausedTotal = 0.0;
};

State& Current() {
    static State state;
    return state;
}

[[maybe_unused]] const bool kRegistered = (StaticReset::Register("AudioSystem", &AudioSystem::Reset), true);

}  // namespace

AudioBackend& AudioSystem::Backend() {
    return *Current().backend;
}

void AudioSystem::Use(std::unique_ptr<AudioBackend> backend) {
    State& state = Current();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    state.null = dynamic_cast<NullAudioBackend*>(backend.get());
    state.backend = std::move(backend);
}

NullAudioBackend* AudioSystem::Null() {
    return Current().null;
}

// Paused at 10 and resumed at 14, the clock reads 10 throughout the pause and 11 at 15, since 4 s
// are subtracted.
double AudioSystem::Clock() {
    const State& state = Current();
    const double now = state.paused ? state.pausedAt : Time::realtimeSinceStartupAsDouble;
    return now - state.pausedTotal;
}

void AudioSystem::SetListenerPaused(bool paused) {
    State& state = Current();
    // A repeated pause would otherwise move pausedAt forward and make the clock jump.
    if (paused == state.paused) return;
    if (paused) {
        state.pausedAt = Time::realtimeSinceStartupAsDouble;
    } else {
        state.pausedTotal += Time::realtimeSinceStartupAsDouble - state.pausedAt;
    }
    state.paused = paused;
}

void AudioSystem::Reset() {
    Use(nullptr);
    State& state = Current();
    state.paused = false;
    state.pausedAt = 0.0;
    state.pausedTotal = 0.0;
}

// Listener pauses are not subtracted here, unlike in Clock.
double AudioSettings::dspTime() {
    return Time::realtimeSinceStartupAsDouble;
}
