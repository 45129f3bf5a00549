/*
 * Logs started voices in a list that is searched from the newest back. After the start, only mix
 * changes and the listener state are recorded. A start may move or drop records, so pointers from
 * Find and LatestOf hold only until the next one.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioSystem.h"

VoiceId NullAudioBackend::Start(const VoiceStart& voice) {
    // At 512 records the oldest 256 go, so the list holds 257 after this start.
    if (records.size() >= kRecordLimit)
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    const VoiceId id = nextId++;
    if (nextId == 0) nextId = 1;
    records.push_back({voice, AudioSystem::Clock(), id, voice.spatial});
    return id;
}

std::size_t NullAudioBackend::IndexOf(VoiceId voice) const {
    for (std::size_t i = records.size(); i-- > 0;)
        if (records[i].id == voice) return i;
    return records.size();
}

void NullAudioBackend::SetSpatial(VoiceId voice, const SpatialMix& mix) {
    const std::size_t at = IndexOf(voice);
    if (at < records.size()) records[at].spatial = mix;
}

const NullAudioBackend::Record* NullAudioBackend::Find(VoiceId voice) const {
    const std::size_t at = IndexOf(voice);
    return at < records.size() ? &records[at] : nullptr;
}

const NullAudioBackend::Record* NullAudioBackend::LatestOf(std::int64_t sourceId) const {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->voice.sourceId == sourceId) return &*it;
    return nullptr;
}

void NullAudioBackend::SetListener(float volume, bool paused) {
    listenerVolume = volume;
    listenerPaused = paused;
}
