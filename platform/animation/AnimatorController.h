#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/HumanBodyBones.h"

/// The kinds of animator parameter. A trigger is a bool that a transition using it clears.
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A parameter the game sets and transitions test.
struct AnimatorControllerParameter {
    /// Name, as game code and the data file spell it.
    std::string name;
    /// Its hash (AnimatorHash of the name).
    int nameHash = 0;
    /// Float, int, bool or trigger.
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    /// Start values (a trigger starts cleared).
    float defaultFloat = 0.0f;
    /// Start value of an int.
    int defaultInt = 0;
    /// Start value of a bool.
    bool defaultBool = false;
};

/// How a condition compares its parameter.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition: parameter, comparison and threshold.
struct AnimatorCondition {
    /// Index into the controller's parameters.
    int parameter = 0;
    /// If / IfNot for bools and triggers; Greater / Less for numbers; Equals / NotEqual for ints.
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// What numbers are compared with.
    float threshold = 0.0f;
};

/// A move from one state to another when every condition holds (and, with an exit time, once the source
/// state has played that far).
struct AnimatorTransition {
    /// Index of the destination state in the layer.
    int destination = 0;
    /// All must hold; triggers among them are cleared when the transition starts.
    std::vector<AnimatorCondition> conditions;
    /// Whether the source must reach `exitTime` first.
    bool hasExitTime = false;
    /// Normalized time of the source: below 1 on a looping state it recurs every loop, else it is
    /// reached once and then stays reached.
    float exitTime = 0.0f;
    /// Cross-fade length in seconds of animator time (0 = a cut).
    float duration = 0.0f;
    /// Normalized time the destination starts at.
    float offset = 0.0f;
    /// For any-state transitions: whether it may restart the state already playing.
    bool canTransitionToSelf = false;
};

/// A state of a layer: a clip (or none: a 1 s pose-less state), its speed, its ways out and the names of
/// the state behaviours it carries.
struct AnimatorState {
    /// Short name, unique in its layer.
    std::string name;
    /// Hashes of the short name and of "Layer.State".
    int nameHash = 0;
    int fullPathHash = 0;
    /// Index into the controller's clips, or -1 for none.
    int clip = -1;
    /// Speed factor of this state.
    float speed = 1.0f;
    /// A float parameter multiplying the speed, or -1.
    int speedParameter = -1;
    /// Transitions out, in priority order.
    std::vector<AnimatorTransition> transitions;
    /// Names of registered state behaviours, created for each animator.
    std::vector<std::string> behaviours;
};

/// A layer: its own state machine, blended over the layers below it by its weight.
struct AnimatorLayer {
    /// Name, unique in the controller.
    std::string name;
    /// Hash of the name.
    int nameHash = 0;
    /// Start weight (the base layer always weighs 1).
    float defaultWeight = 1.0f;
    /// Index of the state entered at start.
    int defaultState = 0;
    /// The states.
    std::vector<AnimatorState> states;
    /// Transitions checked from whatever state plays, before that state's own.
    std::vector<AnimatorTransition> anyStateTransitions;
    /// Whether the layer has an inverse-kinematics pass (game code's OnAnimatorIK for this layer).
    bool ikPass = false;

    /// Index of the state whose short or full-path hash is `hash`, or -1.
    int FindState(int hash) const;
};

/// An animator's data: clips, parameters and layers, read from data/animators/<name>.json. Immutable
/// and shared by every animator using it.
class AnimatorController {
public:
    /// Name the controller was loaded under (the file name without folder and extension).
    std::string name;
    /// Every clip and the transforms they animate.
    AnimationClipLibrary library;
    /// Parameters in file order.
    std::vector<AnimatorControllerParameter> parameters;
    /// Layers, base first.
    std::vector<AnimatorLayer> layers;
    /// Whether the data maps a humanoid body.
    bool isHuman = false;
    /// Child path of each humanoid role (empty: the role is not mapped).
    std::array<std::string, kHumanBoneCount> humanBonePaths;

    /// Index of the parameter with this name hash, or -1 (a search with no allocation).
    int FindParameter(int nameHash) const;
    /// Index of the layer with this name, or -1.
    int FindLayer(std::string_view layerName) const;
    /// The clip of a state, or nullptr when it has none.
    const AnimationClip* ClipOf(const AnimatorState& state) const {
        return state.clip < 0 ? nullptr : &library.clips[state.clip];
    }
    /// Builds the parameter search table; the loader calls it once the parameters are final.
    void IndexParameters();

private:
    std::vector<std::pair<int, int>> parameterIndex;  // (hash, index), sorted by hash
};
