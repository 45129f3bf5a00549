/*
 * Keeps a tween's position as one elapsed time and works out delay, cycle and direction from it.
 * Advance adds a frame's delta and hands the sum to Goto, which shows the eased result through
 * Apply. Sequences call Goto and Rewind directly, so time may also run backwards and a finished
 * tween can become active again.
 */
#include "platform/tween/Tween.h"

#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

Tween::Tween(float seconds) : cycle(Mathf::Max(0.0f, seconds)) {}

Tween& Tween::SetDelay(float seconds) {
    delay = Mathf::Max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops = count < 0 ? -1 : Mathf::Max(1, count);
    loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool value) {
    unscaled = value;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    link = object.Token();
    return *this;
}

bool Tween::IsActive() const {
    return !finished && !killed && (!link || link->alive);
}

float Tween::TotalDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : delay + cycle * static_cast<float>(loops);
}

// Endless tweens have no end to jump to, so `complete` is ignored for them. `killed` is set last
// because Goto returns at once on a killed tween.
void Tween::Kill(bool complete) {
    if (killed || finished) return;
    if (complete && loops >= 0) Goto(TotalDuration());
    killed = true;
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (paused || !IsActive()) return;
    Goto(elapsed + (unscaled ? unscaledDelta : scaledDelta));
}

void Tween::Goto(float time) {
    if (killed || (link && !link->alive)) return;
    elapsed = Mathf::Max(0.0f, time);
    if (elapsed < delay) {
        // Stepping back into the delay shows the start again; before Begin there are no start
        // values to show.
        if (begun) Apply(EaseValue(ease, 0.0f));
        finished = false;
        return;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    const float local = elapsed - delay;
    if (loops >= 0 && (cycle <= 0.0f || local >= cycle * static_cast<float>(loops))) {
        // A yoyo of an even number of cycles ends where it began.
        const bool atStart = loopType == LoopType::Yoyo && loops % 2 == 0;
        Apply(EaseValue(ease, atStart ? 0.0f : 1.0f));
        // A sequence may call Goto past the end repeatedly; completion is reported once until the
        // tween is moved back or rewound.
        if (finished) return;
        finished = true;
        if (!onComplete) return;
        try {
            onComplete();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("tween completion failed: ") + e.what());
        }
        return;
    }
    finished = false;
    // With a cycle of 2 s, local 5 gives index 2 and fraction 0.5; a yoyo runs forwards there, as
    // only odd cycles go back.
    const float index = Mathf::Floor(local / cycle);
    const long cycleIndex = static_cast<long>(index);
    const bool backwards = loopType == LoopType::Yoyo && cycleIndex % 2 == 1;
    // Passing into a new cycle first shows the end of the one left, so nothing at its end is skipped.
    if (cycleIndex > lastCycle) {
        const bool leftBackwards = loopType == LoopType::Yoyo && (cycleIndex - 1) % 2 == 1;
        Apply(leftBackwards ? 0.0f : 1.0f);
    }
    lastCycle = cycleIndex;
    float fraction = (local - index * cycle) / cycle;
    if (backwards) fraction = 1.0f - fraction;
    Apply(EaseValue(ease, fraction));
}

// `begun` stays set, so later cycles reuse the start values read the first time.
void Tween::Rewind() {
    if (begun) Apply(EaseValue(ease, 0.0f));
    elapsed = 0.0f;
    lastCycle = 0;
    finished = false;
}
