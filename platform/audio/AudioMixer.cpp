/*
 * Reads each sounding voice's clip at a fractional position, scales it for each side and adds it
 * to a stereo buffer. Start fills a slot and hands out an id, and the setters look the slot up by
 * that id, so a call for a voice that has ended or been replaced changes nothing. Find, FreeSlot
 * and MixVoice take no lock themselves and rely on the caller holding it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer(int outputRate) : rate(std::max(1, outputRate)) {}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& voice : voices)
        if (voice.sounding && voice.id == id) return &voice;
    return nullptr;
}

// A higher number means less important. With all 64 voices at 128, a start at 128 takes the first
// slot, while one at 200 gets nullptr and is dropped.
AudioMixer::Voice* AudioMixer::FreeSlot(int priority) {
    Voice* weakest = nullptr;
    for (Voice& voice : voices) {
        if (!voice.sounding) return &voice;
        if (!weakest || voice.priority > weakest->priority) weakest = &voice;
    }
    return weakest && weakest->priority >= priority ? weakest : nullptr;
}

VoiceId AudioMixer::Start(const VoiceStart& start) {
    if (!start.clip || start.clip->samples() == 0) return 0;
    std::lock_guard guard(lock);
    Voice* slot = FreeSlot(start.priority);
    if (!slot) return 0;
    const double clipRate = start.clip->frequency();
    slot->clip = start.clip;
    slot->position = std::max(0.0, start.offset) * clipRate;
    // A 22050 Hz clip on a 44100 Hz output at pitch 1 moves 0.5 clip frames per output frame. A
    // negative pitch counts as 0, which holds the position.
    slot->step = clipRate / rate * std::max(0.0f, start.pitch);
    slot->delayFrames = std::lround(std::max(0.0, start.delay) * rate);
    slot->volume = start.volume;
    slot->spatial = start.spatial;
    slot->priority = start.priority;
    slot->loop = start.loop;
    slot->paused = false;
    slot->sounding = true;
    slot->id = nextId++;
    // Zero stands for no voice, so the counter skips it when it wraps.
    if (nextId == 0) nextId = 1;
    return slot->id;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard guard(lock);
    if (Voice* voice = Find(id)) voice->volume = volume;
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard guard(lock);
    if (Voice* voice = Find(id))
        voice->step = double(voice->clip->frequency()) / rate * std::max(0.0f, pitch);
}

void AudioMixer::SetSpatial(VoiceId id, const SpatialMix& mix) {
    std::lock_guard guard(lock);
    if (Voice* voice = Find(id)) voice->spatial = mix;
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard guard(lock);
    if (Voice* voice = Find(id)) voice->paused = paused;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard guard(lock);
    if (Voice* voice = Find(id)) voice->sounding = false;
}

void AudioMixer::SetListener(float volume, bool paused) {
    std::lock_guard guard(lock);
    master = volume;
    listenerPaused = paused;
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.sounding; }));
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    const float* data = clip.data().data();
    const int channels = clip.channels();
    const double end = clip.samples();
    const float gain = voice.volume * voice.spatial.gain * master;
    const float pan = std::clamp(voice.spatial.pan, -1.0f, 1.0f);
    // At pan 0.5 the left side gets half the gain and the right side all of it.
    const float sideGain[2] = {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
    for (int i = 0; i < frames; ++i) {
        if (voice.delayFrames > 0) {
            --voice.delayFrames;
            continue;
        }
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.sounding = false;
                return;
            }
            // Keeps the overshoot so loops stay in time: with 100 frames, position 100.5 goes on
            // at 0.5. Start refuses empty clips, so end is above 0.
            voice.position = std::fmod(voice.position, end);
        }
        const auto at = static_cast<int>(voice.position);
        // The last frame blends into the first when looping and into itself otherwise, so the read
        // stays inside the data.
        const auto next = at + 1 < clip.samples() ? at + 1 : (voice.loop ? 0 : at);
        const auto t = static_cast<float>(voice.position - at);
        for (int c = 0; c < 2; ++c) {
            const int channel = channels == 2 ? c : 0;
            const float a = data[at * channels + channel];
            const float b = data[next * channels + channel];
            out[2 * i + c] += (a + (b - a) * t) * sideGain[c];
        }
        voice.position += voice.step;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard guard(lock);
    // The buffer is already silent here, and skipping the voices freezes their positions and
    // delays.
    if (listenerPaused) return;
    for (Voice& voice : voices)
        if (voice.sounding && !voice.paused) MixVoice(voice, out, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
