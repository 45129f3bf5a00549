#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/animation/AnimatorController.h"

/// The value of one animator parameter (only the field of its type is used).
struct AnimatorParameterValue {
    /// A float's value.
    float number = 0.0f;
    /// An int's value.
    int integer = 0;
    /// A bool's value, or whether a trigger is set.
    bool flag = false;
};

/// One state playing on a layer.
struct StatePlayback {
    /// Index of the state in its layer, -1 for none.
    int state = -1;
    /// Normalized time now and at the start of this frame's step.
    double time = 0.0;
    double previous = 0.0;
    /// Begun (by a transition or Play) and not yet advanced: it shows its start time this frame.
    bool entered = false;
    /// Tells playbacks of the same state apart.
    std::uint32_t id = 0;
};

/// A stretch of one state's clip covered this frame: for events and root motion.
struct PlayedStretch {
    /// The state played.
    int state = -1;
    /// Normalized times it was played from and to.
    double from = 0.0;
    double to = 0.0;
    /// The first frame of a state includes its start time.
    bool includeFrom = false;
    /// Id of the playback it belongs to.
    std::uint32_t playback = 0;
};

/// A state behaviour call waiting for the end of the layer's step.
struct StateCallback {
    /// Entering or leaving.
    enum class Kind { Enter, Exit };
    Kind kind = Kind::Enter;
    /// The state, and its normalized time at that moment.
    int state = -1;
    double time = 0.0;
};

/// The state machine of one layer of one animator: the playing state, a cross-fade into the next one,
/// and what happened this frame. Stepping allocates nothing.
class AnimatorLayerPlayback {
public:
    /// Back to the layer's default state (entered, so it shows its start next frame) and weight.
    void Reset(const AnimatorLayer& layer);
    /// Advances the playing states by `seconds` of animator time, then takes at most one transition.
    void Step(const AnimatorController& controller, const AnimatorLayer& layer,
              std::vector<AnimatorParameterValue>& values, double seconds);
    /// Jumps to a state at a normalized time, ending any cross-fade.
    void Play(int state, double normalizedTime);
    /// Cross-fades into a state over `seconds`; a cross-fade under way completes first.
    void CrossFade(int state, float seconds, double normalizedOffset);

    /// How far the cross-fade has come (0..1); 0 without one.
    float TransitionWeight() const;
    /// Normalized time gained per second of animator time by a state.
    static double Rate(const AnimatorController& controller, const AnimatorState& state,
                       const std::vector<AnimatorParameterValue>& values);
    /// Speed of a state: its factor times its speed parameter (never below 0).
    static float Speed(const AnimatorState& state, const std::vector<AnimatorParameterValue>& values);

    /// The state playing (the source of a cross-fade), and the destination of a cross-fade.
    StatePlayback current;
    StatePlayback next;
    /// Whether a cross-fade runs, its length and how far it has come, in animator seconds.
    bool inTransition = false;
    float transitionDuration = 0.0f;
    float transitionElapsed = 0.0f;
    /// Blend weight over the layers below (the base layer always counts as 1).
    float weight = 1.0f;
    /// This frame's stretches.
    std::array<PlayedStretch, 4> stretches;
    /// How many of them are in use.
    int stretchCount = 0;
    /// Enter and exit calls due, in order (reserved, so a normal frame does not allocate).
    std::vector<StateCallback> callbacks;

private:
    void Advance(StatePlayback& playback, const AnimatorController& controller, const AnimatorLayer& layer,
                 const std::vector<AnimatorParameterValue>& values, double seconds);
    void AddStretch(const StatePlayback& playback, double from, bool includeFrom);
    const AnimatorTransition* FindTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                                             const std::vector<AnimatorParameterValue>& values) const;
    bool Holds(const AnimatorTransition& transition, const AnimatorController& controller,
               const AnimatorLayer& layer, const std::vector<AnimatorParameterValue>& values) const;
    void Begin(const AnimatorTransition& transition, const AnimatorController& controller,
               std::vector<AnimatorParameterValue>& values);
    void StartPlayback(StatePlayback& playback, int state, double time);
    void FinishTransition();

    std::uint32_t nextId = 1;
};
