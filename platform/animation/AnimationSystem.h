#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

class Engine;

/// A component the animation phase advances once a frame while it is enabled on an active object.
/// It joins the animation system in OnEnable and leaves in OnDisable; subclasses that override those
/// call these versions too.
class AnimatedBehaviour : public Behaviour {
public:
    /// Joins the animation phase.
    void OnEnable() override;
    /// Leaves it (also on destruction).
    void OnDisable() override;
    void OnDestroy() override;
    /// This component's share of the frame's animation phase.
    virtual void AdvanceFrame() = 0;

private:
    friend class AnimationSystem;
    int systemSlot = -1;
};

/// Every enabled animated component, advanced in the engine's Animation phase (after Update, timed calls
/// and routines; before LateUpdate), in the order they were enabled. The phase hook is put on the
/// running engine when the first component joins and lives as long as that engine.
class AnimationSystem {
public:
    /// The system of this process.
    static AnimationSystem& Instance();

    /// Joins and leaves (the components call these).
    void Add(AnimatedBehaviour& member);
    void Remove(AnimatedBehaviour& member);
    /// Advances every member once (the phase hook; tests may call it directly).
    void AdvanceAll();
    /// Members now enabled (tests and benchmarks).
    std::size_t MemberCount() const { return members.size() - holes; }

private:
    struct HookToken {
        Engine* engine = nullptr;
    };
    void EnsureHook();
    void Compact();

    std::vector<AnimatedBehaviour*> members;
    std::size_t holes = 0;
    bool advancing = false;
    std::weak_ptr<HookToken> hook;
};
