#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/StaticReset.h"

namespace {
float masterVolume = 1.0f;
bool paused = false;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AudioListener", &AudioListener::Reset), true);
}  // namespace

float AudioListener::volume() {
    return masterVolume;
}

void AudioListener::SetVolume(float value) {
    masterVolume = std::clamp(value, 0.0f, 1.0f);
    AudioSystem::Backend().SetListener(masterVolume, paused);
}

bool AudioListener::pause() {
    return paused;
}

void AudioListener::SetPause(bool value) {
    paused = value;
    AudioSystem::SetListenerPaused(value);
    AudioSystem::Backend().SetListener(masterVolume, paused);
}

void AudioListener::Reset() {
    masterVolume = 1.0f;
    paused = false;
}
