/*
 * Runs the waves as a loop of coroutines. StartWave moves to the next wave number, loads that
 * wave's record into the spawners and counts down; at zero it lets the spawners go, and a little
 * later it hands the warm-up labels to FadeWarmupText. CountKill closes the loop: the kill that
 * reaches the wave's total stops both coroutines and starts StartWave again. NpcsToSpawn and
 * killedNpcs, reset at the top of StartWave, decide both the remaining count on screen and the end
 * of the wave. The labels only receive values here and write their own text.
 */
#include "kit/WaveManager.h"

#include <cmath>

#include "kit/NPCSpawner.h"
#include "kit/tools/KitLabels.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"

namespace {
// The warm-up labels sink this many units a second while they fade.
constexpr float kFadeSink = 9.0f;
constexpr float kEndBulletTime = 1.0f;

template <class F>
void EachWarmup(WaveManager& manager, F&& apply) {
    for (WarmupText* label : {manager.WarmupText.get(), manager.WarmupTextShadow.get()})
        if (label) apply(*label);
}

template <class F>
void EachWave(WaveManager& manager, F&& apply) {
    for (WaveText* label : {manager.WaveText.get(), manager.WaveTextShadow.get()})
        if (label) apply(*label);
}

// The label's textColor takes the alpha too, because the label applies textColor again whenever
// its text changes; otherwise the next rewrite would undo the fade.
void SetAlpha(KitLabel& label, float alpha) {
    Text* text = label.uiTextComponent.get();
    if (!text) return;
    Color color = text->color();
    color.a = alpha;
    text->SetColor(color);
    label.textColor.a = alpha;
}
}  // namespace

void WaveManager::Start() {
    if (!player)
        if (const Camera* main = Camera::main())
            if (const CameraControl* view = main->GetComponent<CameraControl>(); view && view->playerObj)
                player = view->playerObj->GetComponent<FPSPlayer>();
    if (!asource) asource = &gameObject().AddComponent<AudioSource>();
    // Until this is set OnEnable returns early, so an enabling before Start does not launch a
    // sequence of its own.
    begun = true;
    StartCoroutine("StartWave", StartWave());
}

void WaveManager::OnEnable() {
    // Shown again after being hidden (another game was chosen meanwhile): the waves start over.
    if (!begun) return;
    waveNumber = 0;
    lastWave = false;
    // Puts the "complete" hold far in the past, so the countdown of wave 1 runs from its first
    // frame.
    startTime = -512.0f;
    StartCoroutine("StartWave", StartWave());
}

void WaveManager::OnDisable() {
    StopCoroutine("StartWave");
    StopCoroutine("FadeWarmupText");
}

void WaveManager::PlayFx(const AudioClipRef& clip) {
    if (AudioSource* source = asource.get(); source && clip) source->PlayOneShot(clip, 1.0f);
}

void WaveManager::ResetWarmupLabels() {
    // The leading :: names the label class; inside WaveManager the plain name means the member
    // field.
    EachWarmup(*this, [](::WarmupText& label) {
        label.currentPosition = label.startPosition;
        if (Text* text = label.uiTextComponent.get()) text->SetEnabled(true);
        SetAlpha(label, 1.0f);
    });
}

void WaveManager::ShowWarmup(bool complete, bool begins) {
    EachWarmup(*this, [this, complete, begins](::WarmupText& label) {
        label.warmupGui = countDown;
        label.waveComplete = complete;
        label.waveBegins = begins;
    });
}

// Needs waveNumber already moved on, since it indexes the record with waveNumber - 1, and
// NpcsToSpawn already zeroed, since each spawner's share is added to it.
void WaveManager::PrepareSpawners() {
    const MultiDimensionalInt& wave = waves[static_cast<std::size_t>(waveNumber - 1)];
    for (std::size_t i = 0; i < NpcSpawners.size(); ++i) {
        NPCSpawner* spawner = NpcSpawners[i].get();
        if (!spawner) continue;
        // A record shorter than the spawner list gives the extra spawners nothing to do in this wave.
        spawner->NPCPrefab = i < wave.NpcTypes.size() ? wave.NpcTypes[i] : std::string();
        // A negative count becomes 0, so it cannot lower the total that CountKill compares
        // against.
        spawner->NpcsToSpawn = i < wave.NpcCounts.size() ? std::max(0, wave.NpcCounts[i]) : 0;
        spawner->maxActiveNpcs = i < wave.NpcLoads.size() ? wave.NpcLoads[i] : 0;
        spawner->spawnDelay = i < wave.NpcDelay.size() ? wave.NpcDelay[i] : 0.0f;
        // Held back until the countdown reaches zero, where StartWave clears the flag.
        spawner->pauseSpawning = true;
        spawner->spawnedNpcAmt = 0;
        spawner->huntPlayer = true;
        spawner->unlimitedSpawning = false;
        spawner->waveManager = this;
        NpcsToSpawn += spawner->NpcsToSpawn;
    }
}

Routine WaveManager::StartWave() {
    countDown = warmupTime;
    NpcsToSpawn = 0;
    killedNpcs = 0;
    fxPlayed = false;
    fxPlayed2 = false;
    if (waves.empty()) co_return;
    ++waveNumber;
    // With three waves the fourth start wraps to wave 1, and lastWave remembers that a wave has
    // just ended although the number is 1 again.
    if (waveNumber > static_cast<int>(waves.size())) {
        waveNumber = 1;
        lastWave = true;
    }
    EachWave(*this, [this](::WaveText& label) {
        label.waveGui = waveNumber;
        if (Text* text = label.uiTextComponent.get()) text->SetEnabled(true);
        SetAlpha(label, 1.0f);
    });
    ResetWarmupLabels();
    const bool afterAWave = waveNumber > 1 || lastWave;
    ShowWarmup(afterAWave, false);
    if (afterAWave) {
        startTime = Time::time;
        if (!fxPlayed2) {
            PlayFx(waveEndFx);
            if (FPSPlayer* hero = player.get()) hero->StartBulletTime(kEndBulletTime);
            fxPlayed2 = true;
        }
        lastWave = false;
    }
    PrepareSpawners();
    // No real count equals this, so the next FixedUpdate passes the new wave's remaining count to
    // the labels.
    shownRemaining = -512;
    while (true) {
        co_await NextFrame();
        EachWarmup(*this, [](::WarmupText& label) { label.currentPosition = label.startPosition; });
        // After a finished wave the countdown stands still for kCompleteHold: with a warm-up of 30
        // the spawners go about 33 seconds after the wave before it ended.
        if (Time::time > startTime + kCompleteHold) {
            countDown -= Time::deltaTime;
            // The countdown replaces the "complete" line once it runs.
            ShowWarmup(false, fxPlayed);
        }
        // fxPlayed makes this happen once, although countDown stays below zero for the frames that
        // follow.
        if (countDown <= 0.0f && !fxPlayed) {
            // Every wave starts, whether or not it has a sound of its own.
            for (const Ref<NPCSpawner>& spawner : NpcSpawners)
                if (NPCSpawner* each = spawner.get()) each->pauseSpawning = false;
            PlayFx(waveStartFx);
            fxPlayed = true;
            ShowWarmup(false, true);
        }
        // The loop runs on past zero to keep "INCOMING WAVE" up for 2.75 seconds before the fade.
        if (countDown <= kFadeAt) break;
    }
    StartCoroutine("FadeWarmupText", FadeWarmupText());
}

Routine WaveManager::FadeWarmupText() {
    float alpha = 1.0f;
    // Alpha loses deltaTime each frame, so the fade takes one second and the labels sink about 9
    // units in all. ResetWarmupLabels undoes both for the next wave.
    while (alpha > 0.0f) {
        co_await NextFrame();
        alpha = std::max(0.0f, alpha - Time::deltaTime);
        EachWarmup(*this, [alpha](::WarmupText& label) {
            SetAlpha(label, alpha);
            label.currentPosition.y -= kFadeSink * Time::deltaTime;
        });
    }
    EachWarmup(*this, [](::WarmupText& label) {
        if (Text* text = label.uiTextComponent.get()) text->SetEnabled(false);
    });
}

void WaveManager::CountKill() {
    ++killedNpcs;
    if (NpcsToSpawn > 0 && killedNpcs >= NpcsToSpawn) {
        // The last kill can come while the labels still count or fade. Both coroutines stop first,
        // or the old ones would go on changing the labels of the new warm-up.
        StopCoroutine("FadeWarmupText");
        StopCoroutine("StartWave");
        StartCoroutine("StartWave", StartWave());
    }
}

void WaveManager::FixedUpdate() {
    const int remaining = NpcsToSpawn - killedNpcs;
    if (remaining == shownRemaining) return;
    shownRemaining = remaining;
    EachWave(*this, [remaining](::WaveText& label) { label.waveGui2 = remaining; });
}
