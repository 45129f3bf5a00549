/*
 * Keeps a flat list of sources and refreshes the mix of those playing when the engine's Render
 * phase runs. Each entry points back to the index its source holds, which lets Remove work without
 * a search. Both pointers are borrowed, so a source has to stay in place while listed and be
 * removed before it goes away.
 */
#include "platform/audio/AudioSpatialPass.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"

namespace {

struct Entry {
    AudioSource* source;
    int* slot;
};

struct State {
    std::vector<Entry> sources;
    Engine* hooked = nullptr;
};

State& Current() {
    static State state;
    return state;
}

[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AudioSpatialPass", &AudioSpatialPass::Reset), true);

// Hooks an engine once, told apart by address. Without an engine the source is still listed, and
// the next Add tries again.
void EnsureHooked() {
    State& state = Current();
    if (!Engine::HasCurrent() || state.hooked == &Engine::Current()) return;
    state.hooked = &Engine::Current();
    state.hooked->AddPhaseHook(FramePhase::Render, [] { AudioSpatialPass::Run(); });
}

}  // namespace

namespace {
// After a reset an old index could name another source's entry, so the holder's address must match
// too.
bool Listed(const std::vector<Entry>& sources, const int& slot) {
    const auto at = static_cast<std::size_t>(slot);
    return slot >= 0 && at < sources.size() && sources[at].slot == &slot;
}
}  // namespace

void AudioSpatialPass::Add(AudioSource& source, int& slot) {
    EnsureHooked();
    State& state = Current();
    if (Listed(state.sources, slot)) return;
    slot = static_cast<int>(state.sources.size());
    state.sources.push_back({&source, &slot});
}

void AudioSpatialPass::Remove(int& slot) {
    auto& sources = Current().sources;
    const auto at = static_cast<std::size_t>(slot);
    // The last entry takes the freed place, so removal costs nothing however many sources there are.
    // A slot from before a reset no longer names its own entry and is only cleared.
    if (Listed(sources, slot)) {
        // Removing index 1 of 5 moves entry 4 to index 1 and writes 1 into that entry's holder.
        sources[at] = sources.back();
        *sources[at].slot = slot;
        sources.pop_back();
    }
    slot = -1;
}

void AudioSpatialPass::Run() {
    for (const Entry& entry : Current().sources)
        if (entry.source->isPlaying()) entry.source->UpdateSpatialMix();
}

int AudioSpatialPass::Count() {
    return static_cast<int>(Current().sources.size());
}

void AudioSpatialPass::Reset() {
    State& state = Current();
    state.sources.clear();
    state.hooked = nullptr;
}
