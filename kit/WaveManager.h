#pragma once
#include <vector>

#include "kit/MultiDimensionalInt.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class AudioSource;
class FPSPlayer;
class NPCSpawner;
class Text;
class WarmupText;
class WaveText;

/// The kit's wave survival: a warm-up countdown, then the wave's characters from every spawner; when all
/// of them are killed the next wave warms up. After the last wave the sequence starts again at wave 1.
class WaveManager : public Behaviour {
public:
    /// From wave 2 on the countdown starts this long after the wave began.
    static constexpr float kCompleteHold = 3.0f;
    /// The warm-up labels start fading this far below zero.
    static constexpr float kFadeAt = -2.75f;

    Ref<FPSPlayer> player;
    std::vector<Ref<NPCSpawner>> NpcSpawners;
    std::vector<MultiDimensionalInt> waves;
    float warmupTime = 30.0f;
    float startTime = -512.0f;
    float countDown = 0.0f;
    /// Characters of the wave, and those killed.
    int NpcsToSpawn = 0;
    int killedNpcs = 0;
    /// One-based.
    int waveNumber = 0;
    AudioClipRef waveStartFx;
    AudioClipRef waveEndFx;
    Ref<AudioSource> asource;
    bool fxPlayed = false;
    bool fxPlayed2 = false;
    bool lastWave = false;
    /// The wave and warm-up labels and their shadows.
    Ref<::WaveText> WaveText;
    Ref<::WaveText> WaveTextShadow;
    Ref<::WarmupText> WarmupText;
    Ref<::WarmupText> WarmupTextShadow;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Warms up the next wave and releases its characters.
    Routine StartWave();
    /// A character of the wave died.
    void CountKill();

private:
    Routine FadeWarmupText();
    void PrepareSpawners();
    void ShowWarmup(bool complete, bool begins);
    void ResetWarmupLabels();
    void PlayFx(const AudioClipRef& clip);
    int shownRemaining = -512;
    bool begun = false;
};
