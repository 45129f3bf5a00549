/*
 * Runs the state machine of one layer: which state plays, how far it has come, and the cross-fade
 * to the next one. Reset enters the default state, then Step moves time on, carries a fade forward
 * or looks for a transition to begin. Play and CrossFade change state on request and are also the
 * path a transition takes. Along the way it queues Enter and Exit callbacks and records the
 * stretches of time each state covered in the step, so that events can be matched against them.
 * Times are normalized: 1 is one full length of the clip.
 */
#include "platform/animation/AnimatorLayerPlayback.h"

#include <algorithm>

#include "platform/animation/AnimationEvents.h"

namespace {
// Room set aside in advance, not a limit: the queue still grows beyond it.
constexpr std::size_t kReservedCallbacks = 8;

// Tests one condition against the live values, which must be laid out like the controller's
// parameters since one index serves both. Ints are widened to float for Greater and Less, while
// Equals and NotEqual cut the threshold to an int, so 3.0 is compared as 3.
bool ConditionHolds(const AnimatorCondition& condition, const AnimatorController& controller,
                    const std::vector<AnimatorParameterValue>& values) {
    const AnimatorParameterValue& value = values[condition.parameter];
    const bool isInt =
        controller.parameters[condition.parameter].type == AnimatorControllerParameterType::Int;
    const float number = isInt ? static_cast<float>(value.integer) : value.number;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.flag;
        case AnimatorConditionMode::IfNot:
            return !value.flag;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return value.integer == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual:
            return value.integer != static_cast<int>(condition.threshold);
    }
    return false;
}
}  // namespace

// Drops pending callbacks before StartPlayback, which leaves the queue holding just the Enter of
// the default state; the state that played before gets no Exit. The id counter is not set back, so
// playbacks after a reset still get new ids.
void AnimatorLayerPlayback::Reset(const AnimatorLayer& layer) {
    callbacks.clear();
    callbacks.reserve(kReservedCallbacks);
    inTransition = false;
    transitionElapsed = 0.0f;
    transitionDuration = 0.0f;
    next = {};
    stretchCount = 0;
    weight = layer.defaultWeight;
    StartPlayback(current, layer.defaultState, 0.0);
}

// A negative product stops the state instead of playing it backwards: speed 1.5 with a parameter
// of -2 gives -3, which becomes 0.
float AnimatorLayerPlayback::Speed(const AnimatorState& state,
                                   const std::vector<AnimatorParameterValue>& values) {
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= values[state.speedParameter].number;
    return std::max(0.0f, speed);
}

// Normalized time gained per second. A 2 s clip at speed 1.5 gives 0.75; a state without a clip
// counts as 1 s long.
double AnimatorLayerPlayback::Rate(const AnimatorController& controller, const AnimatorState& state,
                                   const std::vector<AnimatorParameterValue>& values) {
    const AnimationClip* clip = controller.ClipOf(state);
    return Speed(state, values) / (clip ? clip->length : 1.0);
}

// Advances time before testing transitions, so exit times see the stretch just played. No
// transition is looked for while a fade runs, nor in the step that ends it.
void AnimatorLayerPlayback::Step(const AnimatorController& controller, const AnimatorLayer& layer,
                                 std::vector<AnimatorParameterValue>& values, double seconds) {
    stretchCount = 0;
    Advance(current, controller, layer, values, seconds);
    if (inTransition) {
        // A fade asked for by code starts where a state-machine fade does: at 0 in its first frame.
        if (!next.entered) transitionElapsed += static_cast<float>(seconds);
        Advance(next, controller, layer, values, seconds);
        // The incoming state has already been advanced for this step, so it takes over without
        // losing time.
        if (transitionElapsed >= transitionDuration) FinishTransition();
    } else if (const AnimatorTransition* transition = FindTransition(controller, layer, values)) {
        Begin(*transition, controller, values);
    }
    // A state begun this frame shows its start time and meets its events there.
    for (StatePlayback* playback : {&current, &next}) {
        if (playback == &next && !inTransition) continue;
        if (!playback->entered) continue;
        playback->entered = false;
        playback->previous = playback->time;
        // A stretch of no length that includes its start, so an event exactly at the start time is
        // met. The next step's stretch excludes its start, so that event is not met twice.
        AddStretch(*playback, playback->time, true);
    }
}

void AnimatorLayerPlayback::Advance(StatePlayback& playback, const AnimatorController& controller,
                                    const AnimatorLayer& layer,
                                    const std::vector<AnimatorParameterValue>& values, double seconds) {
    // A state just entered is not moved yet; Step first lets it show its start time for one frame.
    if (playback.state < 0 || playback.entered) return;
    playback.previous = playback.time;
    playback.time += seconds * Rate(controller, layer.states[playback.state], values);
    AddStretch(playback, playback.previous, false);
}

void AnimatorLayerPlayback::AddStretch(const StatePlayback& playback, double from, bool includeFrom) {
    if (stretchCount >= static_cast<int>(stretches.size())) return;
    stretches[stretchCount++] = {playback.state, from, playback.time, includeFrom, playback.id};
}

// Returns the first transition that holds, any-state ones before the state's own, so list order is
// priority.
const AnimatorTransition* AnimatorLayerPlayback::FindTransition(
    const AnimatorController& controller, const AnimatorLayer& layer,
    const std::vector<AnimatorParameterValue>& values) const {
    if (current.state < 0) return nullptr;
    for (const AnimatorTransition& transition : layer.anyStateTransitions) {
        // Otherwise an any-state transition on a bool that stays true would restart its own
        // destination again and again.
        if (transition.destination == current.state && !transition.canTransitionToSelf) continue;
        if (Holds(transition, controller, layer, values)) return &transition;
    }
    for (const AnimatorTransition& transition : layer.states[current.state].transitions)
        if (Holds(transition, controller, layer, values)) return &transition;
    return nullptr;
}

// With a recurring exit time, the conditions must be true in the very step that passes it. At
// 0.75, a step from 1.7 to 1.8 passes 1.75; if a condition fails then, the next chance is at 2.75.
bool AnimatorLayerPlayback::Holds(const AnimatorTransition& transition, const AnimatorController& controller,
                                  const AnimatorLayer& layer,
                                  const std::vector<AnimatorParameterValue>& values) const {
    if (transition.hasExitTime) {
        const AnimationClip* clip = controller.ClipOf(layer.states[current.state]);
        const bool recurring = clip && clip->loop && transition.exitTime < 1.0f;
        // A looping state passes a fractional exit time once per loop; otherwise it stays passed.
        const bool reached = recurring
                                 ? AnimationEventDispatcher::Reached(transition.exitTime, current.previous,
                                                                     current.time, false, ClipWrap::Loop)
                                 : current.time >= transition.exitTime;
        if (!reached) return false;
    }
    for (const AnimatorCondition& condition : transition.conditions)
        if (!ConditionHolds(condition, controller, values)) return false;
    return true;
}

// Clears only the triggers this transition tested, so one trigger starts one transition and others
// stay set.
void AnimatorLayerPlayback::Begin(const AnimatorTransition& transition, const AnimatorController& controller,
                                  std::vector<AnimatorParameterValue>& values) {
    for (const AnimatorCondition& condition : transition.conditions)
        if (controller.parameters[condition.parameter].type == AnimatorControllerParameterType::Trigger)
            values[condition.parameter].flag = false;
    CrossFade(transition.destination, transition.duration, transition.offset);
}

// Cuts to a state at once. Exits are queued before the new Enter, and during a fade both states
// get one. A negative start time becomes 0.
void AnimatorLayerPlayback::Play(int state, double normalizedTime) {
    callbacks.push_back({StateCallback::Kind::Exit, current.state, current.time});
    if (inTransition) callbacks.push_back({StateCallback::Kind::Exit, next.state, next.time});
    inTransition = false;
    next = {};
    StartPlayback(current, state, std::max(0.0, normalizedTime));
}

void AnimatorLayerPlayback::CrossFade(int state, float seconds, double normalizedOffset) {
    // Ends a running fade early: its destination becomes the current state, and the new fade
    // starts from there.
    if (inTransition) FinishTransition();
    // Written as a negation so that NaN, like 0 and below, also ends up as a cut.
    if (!(seconds > 0.0f)) {
        Play(state, normalizedOffset);
        return;
    }
    // The old state gets its Exit only when the fade finishes, so Enter of the new state comes
    // first.
    StartPlayback(next, state, std::max(0.0, normalizedOffset));
    inTransition = true;
    transitionElapsed = 0.0f;
    transitionDuration = seconds;
}

// Each start takes a new id, which tells a restarted state from its earlier run.
void AnimatorLayerPlayback::StartPlayback(StatePlayback& playback, int state, double time) {
    playback = {state, time, time, true, nextId++};
    callbacks.push_back({StateCallback::Kind::Enter, state, time});
}

// Moves the incoming playback over whole, with its time and id, so no second Enter is queued. Call
// it only while a fade is running.
void AnimatorLayerPlayback::FinishTransition() {
    callbacks.push_back({StateCallback::Kind::Exit, current.state, current.time});
    current = next;
    next = {};
    inTransition = false;
}

// Share of the incoming state, for example 0.05 s into a 0.2 s fade gives 0.25. The duration test
// also keeps the division from meeting zero.
float AnimatorLayerPlayback::TransitionWeight() const {
    if (!inTransition || !(transitionDuration > 0.0f)) return 0.0f;
    return std::clamp(transitionElapsed / transitionDuration, 0.0f, 1.0f);
}
