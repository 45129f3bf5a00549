/*
 * Holds the master gain and pause shared by all listeners, and lists the listeners in the order
 * they were made. Setting either value sends both to the audio backend, and a pause also goes to
 * the audio system.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace {
float masterVolume = 1.0f;
bool paused = false;
std::vector<const AudioListener*> listeners;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AudioListener", &AudioListener::Reset), true);
}  // namespace

AudioListener::AudioListener() {
    listeners.push_back(this);
}

AudioListener::~AudioListener() {
    std::erase(listeners, this);
}

const Transform* AudioListener::Active() {
    // An inactive listener keeps its place: a later one is heard meanwhile, and the earlier one
    // takes over again once its object is active.
    for (const AudioListener* listener : listeners)
        if (listener->gameObject().activeInHierarchy()) return &listener->transform();
    return nullptr;
}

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

// The list is left alone, since each listener removes itself when destroyed.
void AudioListener::Reset() {
    masterVolume = 1.0f;
    paused = false;
}
