/*
 * Plays clips by name, keeping one state per library clip and blending the playing ones into a
 * pose. Play, CrossFade, Stop and Rewind only change states; Evaluate then advances times and
 * weights, writes the pose and lastly fires events for the stretch of time each clip just covered.
 * States point into the shared library, so SetClips rebuilds them whenever the library changes.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace {
// ClampForever counts as Once for events, since its time runs on past the end without starting
// another pass.
ClipWrap EventWrap(WrapMode mode) {
    if (mode == WrapMode::Loop) return ClipWrap::Loop;
    if (mode == WrapMode::PingPong) return ClipWrap::PingPong;
    return ClipWrap::Once;
}

// Folds the ever-growing state time into the clip: for a 2 s clip at 2.5 s, Loop gives 0.5,
// PingPong 1.5, and the other modes hold at 2.
float SampleTime(WrapMode mode, float time, float length) {
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(time, length);
        case WrapMode::PingPong:
            return Mathf::PingPong(time, length);
        default:
            return std::clamp(time, 0.0f, length);
    }
}
}  // namespace

Animation::Animation(std::shared_ptr<const AnimationClipLibrary> clips, std::string defaultClip)
    : defaultClip(std::move(defaultClip)) {
    SetClips(std::move(clips));
}

void Animation::SetClips(std::shared_ptr<const AnimationClipLibrary> clips) {
    library = std::move(clips);
    states.clear();
    // The old bindings go with the old clips; the next OnEnable or Evaluate binds the pose again.
    pose.Clear();
    if (!library) return;
    states.resize(library->clips.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i].source = &library->clips[i];
    events.Bind(*library);
}

void Animation::OnEnable() {
    if (library && !pose.bound()) pose.Bind(transform(), *library);
    AnimatedBehaviour::OnEnable();
    if (playAutomatically && !autoPlayed && !defaultClip.empty()) {
        // This flag is not cleared again, so enabling the component a second time does not replay
        // the default clip.
        autoPlayed = true;
        if (!isPlaying()) Play();
    }
}

void Animation::AdvanceFrame() {
    Evaluate(Time::deltaTime);
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& state : states)
        if (state.name() == name) return &state;
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    return const_cast<Animation*>(this)->GetState(name);
}

void Animation::StartState(AnimationState& state, float weight) {
    // A state already playing keeps its time. A fresh start sets `entered`, which makes the next
    // Evaluate show time 0 before advancing.
    if (!state.playing) {
        state.playing = true;
        state.entered = true;
        state.time = 0.0f;
    }
    state.blendWeight = weight;
    state.targetWeight = 1.0f;
    state.fadeSpeed = 0.0f;
}

void Animation::StopState(AnimationState& state) {
    state.playing = false;
    state.entered = false;
    state.time = 0.0f;
    state.blendWeight = 0.0f;
    state.targetWeight = 0.0f;
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = GetState(name);
    if (!chosen) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': no clip '" + std::string(name) + "'");
        return false;
    }
    for (AnimationState& state : states)
        if (&state != chosen) StopState(state);
    StartState(*chosen, 1.0f);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // The negated test also catches NaN, so any length that cannot be divided by becomes an
    // immediate Play.
    if (!(fadeLength > 0.0f)) return Play(name);
    AnimationState* chosen = GetState(name);
    if (!chosen) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': no clip '" + std::string(name) + "'");
        return false;
    }
    for (AnimationState& state : states) {
        if (&state == chosen || !state.playing) continue;
        state.targetWeight = 0.0f;
        state.fadeSpeed = 1.0f / fadeLength;
    }
    // A clip that is already playing fades on from its current weight, so reversing a half-done
    // fade does not jump. With a fadeLength of 0.5 the speed is 2 per second, a full swing from 0
    // to 1 in half a second.
    StartState(*chosen, chosen->playing ? chosen->blendWeight : 0.0f);
    chosen->fadeSpeed = 1.0f / fadeLength;
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : states)
        StopState(state);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) StopState(*state);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->time = 0.0f;
        state->entered = state->playing;
    }
}

void Animation::Rewind() {
    for (AnimationState& state : states) {
        state.time = 0.0f;
        state.entered = state.playing;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->playing;
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return state.source->loop ? WrapMode::Loop : WrapMode::Once;
}

void Animation::Evaluate(float deltaTime) {
    if (!library || states.empty()) return;
    if (!pose.bound()) pose.Bind(transform(), *library);
    const float seconds = std::max(0.0f, deltaTime);
    pose.BeginFromCurrent();
    pose.BeginLayer();
    for (AnimationState& state : states) {
        // A negative start marks a clip that played nothing this frame; FireEvents skips it.
        state.stretchFrom = -1.0f;
        if (!state.playing) continue;
        state.stretchFrom = state.time;
        state.stretchIncludesFrom = state.entered;
        // The first evaluation after a start or rewind adds no time, so the opening pose is shown
        // and the stretch includes its own start.
        if (!state.entered) state.time += seconds * std::max(0.0f, state.speed);
        state.entered = false;
        // Fades run from the frame they are asked for, so the weights of a cross-fade always sum to 1.
        if (state.fadeSpeed > 0.0f)
            state.blendWeight =
                Mathf::MoveTowards(state.blendWeight, state.targetWeight, state.fadeSpeed * seconds);
        state.stretchWrap = EffectiveWrap(state);
        state.stretchTo = state.time;
        // The pose is added before the clip may stop below, so the frame that reaches the end
        // still shows the last pose.
        pose.AddClip(*state.source, SampleTime(state.stretchWrap, state.time, state.length()),
                     state.blendWeight);
        const bool ended = state.stretchWrap == WrapMode::Once && state.time >= state.length();
        // StopState resets the time and weights but leaves the stretch fields, so events in a
        // clip's final stretch can still fire below.
        if (ended || (state.targetWeight == 0.0f && state.blendWeight <= 0.0f)) StopState(state);
    }
    pose.EndLayer(1.0f);
    pose.Write(true);
    FireEvents();
}

void Animation::FireEvents() {
    // Events run game code, which may play, stop or even swap the clips; stop if the library changed.
    const AnimationClipLibrary* firing = library.get();
    for (std::size_t i = 0; i < states.size() && library.get() == firing; ++i) {
        const AnimationState& state = states[i];
        if (state.stretchFrom < 0.0f || state.source->events.empty()) continue;
        // Events get the unwrapped range in clip lengths: 1.5 s to 2.5 s of a 2 s clip is 0.75 to
        // 1.25, which crosses a loop boundary.
        const double length = state.length();
        events.Fire(gameObject(), *state.source, state.stretchFrom / length, state.stretchTo / length,
                    state.stretchIncludesFrom, EventWrap(state.stretchWrap));
    }
}
