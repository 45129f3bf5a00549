#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/animation/AnimatorLayerPlayback.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/animation/PoseBuffer.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// Plays an animator controller on its object: parameters the game sets, layers of state machines
/// whose clips move named child transforms, events that call the object's methods by name, and the
/// root's own motion as a per-frame delta. Advanced in the engine's Animation phase, so LateUpdate sees
/// this frame's pose. Disabling it (or deactivating its object) pauses it where it is.
class Animator : public AnimatedBehaviour {
public:
    /// An animator without a controller (it does nothing until SetController).
    Animator() = default;
    /// An animator playing `controller`.
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// The hash the parameter, state and layer lookups take (stable across runs).
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    /// Uses a controller: parameters to their defaults, every layer to its default state. Asked for
    /// during this animator's own events or state callbacks, it takes effect once they are done.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller in use (may be null).
    const std::shared_ptr<const AnimatorController>& controller() const { return data; }
    /// Whether a controller is set and bound to the object's transforms.
    bool isInitialized() const { return data && pose.bound(); }

    /// Parameters by name or by hash. A missing name or a type mismatch is a warning (once per name)
    /// and changes nothing; getters then answer 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    /// Moves a float toward `value`, smoothed over about `dampTime` seconds, for a frame of `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int nameHash, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int nameHash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    /// Reads a bool, or whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    /// Sets a trigger; it stays set until a transition that tests it starts (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);
    /// Whether the controller has a parameter of this name (of any type).
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int nameHash) const;
    /// The controller's parameters (0 without a controller).
    int parameterCount() const;
    const AnimatorControllerParameter& GetParameter(int index) const;

    /// Jumps to a state at a normalized time (layer -1: the first layer that has it); it shows that
    /// time in this frame's animation phase and plays on from the next. An unknown state is a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    /// Cross-fades into a state over `durationSeconds` of animator time, starting it at a normalized
    /// offset; a cross-fade under way completes first.
    void CrossFade(std::string_view stateName, float durationSeconds, int layer = -1,
                   float normalizedOffset = 0.0f);
    void CrossFade(int stateNameHash, float durationSeconds, int layer = -1, float normalizedOffset = 0.0f);
    /// The state a layer plays (the source while a cross-fade runs); empty info for a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade leads to; empty info (hash 0) when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    /// Whether a cross-fade runs on the layer.
    bool IsInTransition(int layer) const;
    /// Whether the layer has a state of this short or full-path hash.
    bool HasState(int layer, int stateHash) const;

    /// Layers: count, index by name (-1 when none), name, weight (the base layer always weighs 1;
    /// others are limited to 0..1).
    int layerCount() const { return static_cast<int>(layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Playback speed of the whole animator (below 0 counts as 0).
    float speed = 1.0f;
    /// Game time or unscaled time.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// When set, the animator moves its own object by the root motion; otherwise the game reads the
    /// delta and applies it (or not) itself.
    bool applyRootMotion = false;
    /// World-space movement and turn of the root during the latest evaluation (position += delta;
    /// rotation = deltaRotation * rotation).
    Vector3 deltaPosition() const { return rootDeltaPosition; }
    Quaternion deltaRotation() const { return rootDeltaRotation; }

    /// Whether the controller maps a humanoid body.
    bool isHuman() const { return data && data->isHuman; }
    /// The bone the data maps to a role, or nullptr (not humanoid, not mapped, or not found).
    Transform* GetBoneTransform(HumanBodyBones bone) const { return rig.Bone(bone); }

    /// Inverse-kinematics goals, for game code's OnAnimatorIK (AnimatorIKHandler): each pass starts with
    /// every weight at 0 and every goal at its limb end's animated pose, so goals set elsewhere are lost.
    /// The point the head turns to.
    void SetLookAtPosition(const Vector3& position) { ik.lookAt.position = position; }
    /// How much the look-at turns: overall, and the shares of the body, head and eyes; the clamp limits
    /// the turn to 180 x (1 - clampWeight) degrees.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    /// Where a hand or foot is pulled to, its turn, and the weights of both (0..1).
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return GoalOf(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return GoalOf(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return GoalOf(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return GoalOf(goal).rotationWeight; }

    /// Evaluates now by `deltaTime` seconds (times `speed`): state machines, pose, root motion, the
    /// inverse-kinematics passes, state callbacks and events. The animation phase calls this once a frame.
    void Evaluate(float deltaTime);
    /// Finds the animated transforms again (after the hierarchy changed) and takes their rest pose.
    void Rebind();
    /// The first state behaviour of type T this animator created, or nullptr.
    template <class T>
    T* GetBehaviour() const;

    /// Binds the controller to the object's transforms (first time) and joins the animation phase.
    void OnEnable() override;
    /// One frame: Evaluate by the clock of `updateMode`.
    void AdvanceFrame() override;

private:
    struct BehaviourRange {
        int begin = 0;
        int end = 0;
    };
    struct Name {
        int hash;
        std::string_view text;  // empty when the caller gave only the hash
    };
    static Name Named(std::string_view text) { return {StringToHash(text), text}; }
    static Name Hashed(int hash) { return {hash, {}}; }
    int ParameterIndex(Name name, AnimatorControllerParameterType type, const char* use,
                       bool triggerReadsAsBool = false) const;
    void SetFloatAt(Name name, float value);
    void SetFloatDamped(Name name, float value, float dampTime, float deltaTime);
    void Warn(Name name, const std::string& text) const;
    bool ResolveState(Name name, int& layer, int& state, const char* use) const;
    void PlayState(Name name, int layer, float normalizedTime);
    void CrossFadeState(Name name, float durationSeconds, int layer, float normalizedOffset);
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    void Bind();
    void CreateBehaviours();
    void BuildPose();
    void ApplyRootMotion();
    void RunIKPasses();
    IKGoalState& Goal(AvatarIKGoal goal) { return ik.goals[static_cast<std::size_t>(goal)]; }
    const IKGoalState& GoalOf(AvatarIKGoal goal) const { return ik.goals[static_cast<std::size_t>(goal)]; }
    void RunStateCallbacks();
    void FireEvents();

    std::shared_ptr<const AnimatorController> data;
    std::shared_ptr<const AnimatorController> pendingController;
    bool controllerPending = false;
    bool evaluating = false;
    std::vector<AnimatorParameterValue> values;
    std::vector<float> dampVelocity;
    std::vector<AnimatorLayerPlayback> layers;
    PoseBuffer pose;
    HumanoidRig rig;
    IKRequest ik;
    bool hasIKPass = false;
    AnimationEventDispatcher events;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<std::vector<BehaviourRange>> behaviourRanges;  // [layer][state]
    Vector3 rootDeltaPosition;
    Quaternion rootDeltaRotation;
    mutable std::vector<int> warned;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (const auto& behaviour : behaviours)
        if (T* found = dynamic_cast<T*>(behaviour.get())) return found;
    return nullptr;
}
