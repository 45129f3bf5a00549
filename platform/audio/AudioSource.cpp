/*
 * Plays one main clip and several overlapping one-shots, and works out their progress from the
 * audio clock instead of asking the backend. Each voice stores an anchor, a clip position with the
 * clock at which it held, and Position extends it at the current speed. Commands update this
 * record and pass the change to the backend under the voice's id. A voice that runs out stays
 * active until it is stopped or its slot is reused, so the active flag alone does not mean it is
 * heard.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSpatialPass.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace {
constexpr float kMaxPitch = 3.0f;
}

// An anchor of 2 s at clock 10 with rate 1.5 gives 5 s at clock 12. A delayed voice has its anchor
// in the future and stays at anchorPos until then.
double AudioSource::Voice::Position(double now, float rate) const {
    if (paused || now <= anchorClock) return anchorPos;
    return anchorPos + (now - anchorClock) * rate;
}

// A looping voice counts as sounding until it is stopped. The paused flag is not looked at, so
// callers that care check it themselves.
bool AudioSource::Sounding(const Voice& voice, double now, bool loops) const {
    if (!voice.active || !voice.clip) return false;
    if (loops) return true;
    return voice.Position(now, speed) < voice.clip->length();
}

// Must run before the speed changes, or the new speed would also apply to time already played: 4 s
// at speed 1 and then 1 s at speed 2 make 6 s, not 10. A voice still waiting keeps its future
// anchor.
void AudioSource::Reanchor(Voice& voice, double now) {
    if (voice.paused || now <= voice.anchorClock) return;
    voice.anchorPos = voice.Position(now, speed);
    voice.anchorClock = now;
}

float AudioSource::VoiceVolume(const Voice& voice) const {
    return muted ? 0.0f : gain * voice.volumeScale;
}

void AudioSource::StopVoice(Voice& voice) {
    // An id of 0 means the backend gave no voice, so there is nothing to stop there.
    if (voice.active && voice.id) AudioSystem::Backend().Stop(voice.id);
    voice.active = false;
    voice.paused = false;
    voice.id = 0;
    voice.clip.reset();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("Can not ") + what + " a disabled audio source (" + name() + ")");
    return false;
}

void AudioSource::SetClip(AudioClipRef value) {
    if (value == mainClip) return;
    StopVoice(main);
    mainClip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    gain = std::clamp(value, 0.0f, 1.0f);
    AudioBackend& backend = AudioSystem::Backend();
    if (main.active) backend.SetVolume(main.id, VoiceVolume(main));
    for (Voice& shot : oneShots)
        if (shot.active) backend.SetVolume(shot.id, VoiceVolume(shot));
}

void AudioSource::SetPitch(float value) {
    const double now = AudioSystem::Clock();
    Reanchor(main, now);
    for (Voice& shot : oneShots)
        Reanchor(shot, now);
    speed = std::clamp(value, 0.0f, kMaxPitch);
    AudioBackend& backend = AudioSystem::Backend();
    if (main.active) backend.SetPitch(main.id, speed);
    for (Voice& shot : oneShots)
        if (shot.active) backend.SetPitch(shot.id, speed);
}

void AudioSource::SetLoop(bool value) {
    // A clip already past its end without looping has ended; switching looping on does not revive it.
    if (value && main.active && !Sounding(main, AudioSystem::Clock(), looping)) StopVoice(main);
    looping = value;
}

void AudioSource::SetMute(bool value) {
    muted = value;
    // Sends the volumes out again with the gain unchanged; VoiceVolume makes them 0 while muted.
    SetVolume(gain);
}

SpatialMix AudioSource::CurrentMix() const {
    const SpatialSettings settings{spatialBlend, minDistance, maxDistance, rolloffMode, panStereo};
    return ComputeSpatialMix(settings, transform().position(), AudioListener::Active());
}

// Copies the stored mix, so UpdateSpatialMix has to run first or the voice starts with an outdated
// distance gain.
VoiceStart AudioSource::MakeStart(const Voice& voice, double offset, double delay, bool loops,
                                  bool oneShot) const {
    VoiceStart start;
    start.clip = voice.clip;
    start.offset = offset;
    start.delay = delay;
    start.volume = VoiceVolume(voice);
    start.pitch = speed;
    start.loop = loops;
    start.priority = priority;
    start.spatialBlend = spatialBlend;
    start.spatial = mix;
    start.sourceId = GetInstanceID();
    start.oneShot = oneShot;
    return start;
}

void AudioSource::UpdateSpatialMix() {
    const SpatialMix now = CurrentMix();
    if (now == mix) return;
    mix = now;
    AudioBackend& backend = AudioSystem::Backend();
    if (main.active) backend.SetSpatial(main.id, mix);
    for (Voice& shot : oneShots)
        if (shot.active) backend.SetSpatial(shot.id, mix);
}

AudioSource& AudioSource::PlayClipAtPoint(AudioClipRef clip, const Vector3& position, float volume) {
    GameObject& object = GameObject::Create("One shot audio");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.SetVolume(volume);
    source.SetClip(std::move(clip));
    source.Play();
    // The sound runs on the audio clock and the destruction on game time, so the wait is scaled (a
    // frozen game still lets the object go, after a long while).
    const float length = source.mainClip ? source.mainClip->length() : 0.0f;
    Destroy(object, length * std::max(Time::timeScale, 0.01f));
    return source;
}

void AudioSource::StartMain(double delay) {
    StopVoice(main);
    if (!mainClip) return;
    main.clip = mainClip;
    // A future anchor holds the position at 0 during the delay, and the backend is given the same
    // delay.
    main.anchorClock = AudioSystem::Clock() + std::max(0.0, delay);
    main.anchorPos = 0.0;
    main.volumeScale = 1.0f;
    // Runs while main is still inactive, so nothing is sent for its cleared id; the new voice gets
    // the mix through MakeStart.
    UpdateSpatialMix();
    main.active = true;
    main.id = AudioSystem::Backend().Start(MakeStart(main, 0.0, std::max(0.0, delay), looping, false));
}

void AudioSource::Play() {
    if (CanPlay("play")) StartMain(0.0);
}

void AudioSource::PlayDelayed(float delay) {
    if (CanPlay("play")) StartMain(delay);
}

void AudioSource::PlayScheduled(double dspTime) {
    // Turns an absolute time into a delay: 12 asked for at 10 gives 2 s, and a time already past
    // starts at once.
    if (CanPlay("play")) StartMain(dspTime - AudioSettings::dspTime());
}

void AudioSource::PlayOneShot(AudioClipRef oneShotClip, float volumeScale) {
    if (!oneShotClip || !CanPlay("play a one-shot on")) return;
    const double now = AudioSystem::Clock();
    Voice* slot = &oneShots[0];
    // Takes the first slot that is not sounding; with all eight busy, the one with the earliest
    // anchor is cut off.
    for (Voice& shot : oneShots) {
        if (!Sounding(shot, now, false)) {
            slot = &shot;
            break;
        }
        if (shot.anchorClock < slot->anchorClock) slot = &shot;
    }
    StopVoice(*slot);
    slot->clip = oneShotClip;
    slot->anchorClock = now;
    slot->anchorPos = 0.0;
    slot->volumeScale = std::max(0.0f, volumeScale);
    UpdateSpatialMix();
    slot->active = true;
    slot->id = AudioSystem::Backend().Start(MakeStart(*slot, 0.0, 0.0, false, true));
}

void AudioSource::Stop() {
    StopVoice(main);
    for (Voice& shot : oneShots)
        StopVoice(shot);
}

void AudioSource::Pause() {
    if (!main.active || main.paused) return;
    // Has to come before the paused flag is set, because Reanchor ignores paused voices and the
    // progress so far would be lost.
    Reanchor(main, AudioSystem::Clock());
    main.paused = true;
    AudioSystem::Backend().SetPaused(main.id, true);
}

void AudioSource::UnPause() {
    if (!main.active || !main.paused) return;
    main.paused = false;
    // Leaves the paused time out: held at 3 s from clock 10 to 25, the clip goes on from 3 s at
    // 25.
    main.anchorClock = AudioSystem::Clock();
    AudioSystem::Backend().SetPaused(main.id, false);
}

bool AudioSource::isPlaying() const {
    const double now = AudioSystem::Clock();
    if (!main.paused && Sounding(main, now, looping)) return true;
    return OneShotsPlaying() > 0;
}

float AudioSource::time() const {
    const double now = AudioSystem::Clock();
    if (!main.active || !(main.paused || Sounding(main, now, looping))) return 0.0f;
    const double length = main.clip->length();
    double position = main.Position(now, speed);
    // The position runs on across loops, so 7.5 s in a 3 s clip reads as 1.5 s.
    if (looping && length > 0.0) position = std::fmod(position, length);
    return static_cast<float>(position);
}

void AudioSource::SetTime(float seconds) {
    if (!main.active || !main.clip) return;
    const double now = AudioSystem::Clock();
    const double position = std::clamp(static_cast<double>(seconds), 0.0, double(main.clip->length()));
    main.anchorPos = position;
    if (!main.paused) main.anchorClock = now;
    AudioBackend& backend = AudioSystem::Backend();
    // Seeking replaces the backend voice, so its id changes. AudioMixer starts voices unpaused,
    // which is why a held one has to be paused again.
    backend.Stop(main.id);
    main.id = backend.Start(MakeStart(main, position, 0.0, looping, false));
    if (main.paused) backend.SetPaused(main.id, true);
}

int AudioSource::OneShotsPlaying() const {
    const double now = AudioSystem::Clock();
    int count = 0;
    for (const Voice& shot : oneShots)
        if (Sounding(shot, now, false)) ++count;
    return count;
}

void AudioSource::OnEnable() {
    AudioSpatialPass::Add(*this, spatialSlot);
    if (playOnAwake && mainClip) StartMain(0.0);
}

void AudioSource::OnDisable() {
    Stop();
    AudioSpatialPass::Remove(spatialSlot);
}
