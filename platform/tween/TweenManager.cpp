/*
 * Holds the running tweens in one shared list and steps them from a hook on the current engine.
 * Add attaches the hook when needed; Update advances the tweens no sequence has adopted, then
 * drops the adopted and inactive ones. Paused tweens stay listed.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/time/Time.h"

namespace {
struct State {
    std::vector<std::shared_ptr<Tween>> tweens;
    Engine* hooked = nullptr;
    int hookId = 0;
};

State& Get() {
    static State state;
    return state;
}

const bool registered = [] {
    StaticReset::Register("TweenManager", [] { TweenManager::Reset(); });
    return true;
}();

// Hooks once per engine: further calls do nothing while the same engine is current. Without an
// engine the tween is still stored, and a later Add makes the hook.
void EnsureHooked() {
    State& s = Get();
    if (!Engine::HasCurrent() || s.hooked == &Engine::Current()) return;
    s.hooked = &Engine::Current();
    s.hookId = s.hooked->AddPhaseHook(FramePhase::Animation, [] { TweenManager::Update(); });
}
}  // namespace

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    EnsureHooked();
    Get().tweens.push_back(std::move(tween));
}

void TweenManager::Adopt(Tween& tween) {
    tween.nested = true;
}

void TweenManager::Update() {
    State& s = Get();
    // Tweens added by a completion run from the next frame; the list is compacted after the pass.
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the tween itself, not its list slot, since an Add from a completion may
        // reallocate the vector.
        Tween& t = *s.tweens[i];
        if (!t.nested) t.Advance(Time::deltaTime, Time::unscaledDeltaTime);
    }
    std::erase_if(s.tweens, [](const std::shared_ptr<Tween>& t) { return t->nested || !t->IsActive(); });
}

int TweenManager::ActiveCount() {
    const auto& tweens = Get().tweens;
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<Tween>& t) {
        return !t->nested && t->IsActive();
    }));
}

void TweenManager::KillAll(bool complete) {
    // A copy: completions may start new tweens.
    const auto tweens = Get().tweens;
    // Killed tweens stay in the list until the next Update erases them.
    for (const auto& t : tweens)
        if (!t->nested) t->Kill(complete);
}

void TweenManager::Reset() {
    State& s = Get();
    s.tweens.clear();
    s.hooked = nullptr;
    s.hookId = 0;
}
