#pragma once
#include <array>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

/// A sound emitter on an object: one clip played with Play (restarts, may loop) and any number of
/// overlapping PlayOneShot sounds. Play state and clip time follow the audio clock exactly, so a test
/// on the simulated clock knows when a sound ends. Sources on inactive objects or disabled sources do
/// not play; disabling a source stops it. A source with spatialBlend above 0 fades with its distance
/// from the listener and is balanced by its direction, worked out again each frame as things move.
class AudioSource : public Behaviour {
public:
    /// Overlapping one-shots a source keeps; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;

    /// Priority, 0 (most important) to 256, for a mixer that has to drop voices.
    int priority = 128;
    /// 0 = flat (interface, music), 1 = placed in the world.
    float spatialBlend = 0.0f;
    /// Full gain within this distance of the listener.
    float minDistance = 1.0f;
    /// Where the fall-off ends: silence for a linear roll-off, the last step of the logarithmic one.
    float maxDistance = 500.0f;
    /// The fall-off rule.
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// Balance of the flat part, -1 (left) .. 1 (right).
    float panStereo = 0.0f;
    /// Doppler strength (kept; the mixer shifts no pitch with speed).
    float dopplerLevel = 1.0f;
    /// Whether effects are skipped (kept; the mixer has no effects).
    bool bypassEffects = false;
    /// When velocity is sampled for the Doppler shift (kept).
    AudioVelocityUpdateMode velocityUpdateMode = AudioVelocityUpdateMode::Auto;
    /// Plays the clip each time the source is enabled.
    bool playOnAwake = true;

    /// The clip Play plays. Changing it stops the clip playing now.
    const AudioClipRef& clip() const { return mainClip; }
    /// Sets the clip (stops the one playing).
    void SetClip(AudioClipRef value);
    /// Gain 0..1 (limited to that range); applies at once to everything the source plays.
    float volume() const { return gain; }
    /// Sets the gain.
    void SetVolume(float value);
    /// Speed 0..3 (1 = the clip's own pitch); applies at once.
    float pitch() const { return speed; }
    /// Sets the speed.
    void SetPitch(float value);
    /// Whether Play loops the clip.
    bool loop() const { return looping; }
    /// Sets looping.
    void SetLoop(bool value);
    /// Silences the source without stopping it.
    bool mute() const { return muted; }
    /// Silences or restores the source.
    void SetMute(bool value);

    /// Plays the clip from its start (from the start again if it was playing).
    void Play();
    /// Plays the clip after `delay` seconds of the audio clock.
    void PlayDelayed(float delay);
    /// Plays the clip when AudioSettings::dspTime reaches `dspTime`.
    void PlayScheduled(double dspTime);
    /// Plays `oneShotClip` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClipRef oneShotClip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip where it is; UnPause goes on from there.
    void Pause();
    /// Goes on from where Pause held the clip.
    void UnPause();

    /// True while the clip (waiting, scheduled or sounding) or any one-shot plays.
    bool isPlaying() const;
    /// Seconds into the clip (0 when it does not play).
    float time() const;
    /// Moves the clip to `seconds` (limited to its length).
    void SetTime(float seconds);
    /// One-shots sounding now.
    int OneShotsPlaying() const;

    /// The distance gain and balance the source was last mixed with.
    const SpatialMix& spatialMix() const { return mix; }
    /// Works the mix out again from where the source and the listener are now and passes it on to
    /// the voices when it changed (the audio pass calls this each frame).
    void UpdateSpatialMix();

    /// Plays `clip` once at `position` on a new fully placed source, which is destroyed when the clip
    /// has ended. Returns that source.
    static AudioSource& PlayClipAtPoint(AudioClipRef clip, const Vector3& position, float volume = 1.0f);

    /// Plays the clip when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything.
    void OnDisable() override;

private:
    struct Voice {
        AudioClipRef clip;
        double anchorClock = 0.0;  // audio clock at which `anchorPos` held
        double anchorPos = 0.0;    // seconds into the clip at that clock
        float volumeScale = 1.0f;
        VoiceId id = 0;
        bool active = false;
        bool paused = false;
        double Position(double now, float speed) const;
    };

    void StartMain(double delay);
    VoiceStart MakeStart(const Voice& voice, double offset, double delay, bool loops, bool oneShot) const;
    SpatialMix CurrentMix() const;
    bool Sounding(const Voice& voice, double now, bool loops) const;
    void StopVoice(Voice& voice);
    void Reanchor(Voice& voice, double now);
    float VoiceVolume(const Voice& voice) const;
    bool CanPlay(const char* what) const;

    AudioClipRef mainClip;
    Voice main;
    std::array<Voice, kMaxOneShots> oneShots;
    float gain = 1.0f;
    float speed = 1.0f;
    bool looping = false;
    bool muted = false;
    SpatialMix mix;
    int spatialSlot = -1;
};
