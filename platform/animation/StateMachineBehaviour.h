#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorStateInfo.h"

class Animator;

/// Game code attached by name to animator states in the data: told when its state is entered and left.
/// Each animator gets its own instances, created when its controller is set.
class StateMachineBehaviour {
public:
    /// Instances are owned by their animator.
    virtual ~StateMachineBehaviour() = default;
    /// The state began playing on `layer` (its first frame, or the start of a cross-fade into it).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    /// The state stopped playing on `layer` (a cut, the end of a cross-fade out of it, or a Play).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

/// The state behaviours data may name, filled by game code at registration (not reset between tests).
class StateBehaviourRegistry {
public:
    /// Makes one instance.
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    /// Registers (or replaces) the behaviour class known to data as `name`.
    static void Register(const std::string& name, Factory factory);
    /// Registers a default-constructible class.
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [] { return std::make_unique<T>(); });
    }
    /// A new instance, or nullptr when nothing is registered under `name`.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};
