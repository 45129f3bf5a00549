#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioSystem.h"

VoiceId NullAudioBackend::Start(const VoiceStart& voice) {
    if (records.size() >= kRecordLimit)
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    records.push_back({voice, AudioSystem::Clock()});
    VoiceId id = nextId++;
    if (nextId == 0) nextId = 1;
    return id;
}

void NullAudioBackend::SetListener(float volume, bool paused) {
    listenerVolume = volume;
    listenerPaused = paused;
}
