#pragma once
#include "ai/senses/SightLine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

class AnimationScript;
class BaseScript;
class CoverFinderScript;
class NavmeshInterface;

/// One thing an agent can be doing (charging, holding, patrolling, dodging...). The agent core runs
/// the one in charge: its `AICycle` each decision and its `EachFrame` every frame, and walks the agent
/// to its `targetVector`.
class CustomAIBehaviour : public Behaviour {
public:
    enum class BehaviourLevel { None = 0, Idle = 1, Combat = 2 };

    /// Set on templates: a standing behaviour installs itself when it starts.
    BehaviourLevel behaveLevel = BehaviourLevel::None;
    Ref<BaseScript> baseScript;
    Ref<AnimationScript> animationScript;
    Ref<CoverFinderScript> coverFinderScript;
    Ref<Transform> myTransform;
    Ref<NavmeshInterface> navI;
    int layerMask = 0;
    /// Where the behaviour wants the agent to go.
    Vector3 targetVector;

    void Start() override { ApplyBehaviour(); }

    /// A template's standing behaviour takes its place in the agent.
    void ApplyBehaviour();
    /// Fills the links from the agent core on the same object.
    virtual void Initiate();
    virtual void AICycle() {}
    virtual void EachFrame() {}
    /// Ends the behaviour once; later calls do nothing until it is put in charge again.
    void OnEndBehaviour();
    /// Ends it and removes it from the agent.
    void KillBehaviour();
    /// Takes an ended behaviour off the agent: set aside for the agent's next one of its kind when its
    /// kind is kept for reuse, else destroyed.
    void Retire();
    /// Off the agent: destroyed, or set aside as a spare.
    bool IsRetired() const { return retired || IsDestroyRequested(); }
    /// Back in service from the agent's spares, as a new one of its kind would be.
    void Renew();
    /// The kind it was made as by the agent core (-1 for a template's own).
    int madeAs = -1;
    /// Whether it has been ended (and not put in charge since).
    bool HasEnded() const { return ended; }
    /// Put in charge (again): it may end again.
    void Resume() { ended = false; }

protected:
    /// What ending this behaviour undoes.
    virtual void LeaveBehaviour() {}
    /// Kinds made again and again in a fight (a dodge at each clear line) are kept and renewed.
    virtual bool KeptForReuse() const { return false; }
    /// What a renewed behaviour clears of its last use.
    virtual void ClearForReuse() {}
    /// The agent's target position, when it has one.
    bool TargetPosition(Vector3& out) const;
    /// Whether the agent's eye sees `point` (the agent's and its target's bodies never block).
    bool ClearLineFromEye(const Vector3& point) const;
    /// Own position when `target` is within the squared distance and in sight (hold and fire), else
    /// the target's position (close in).
    Vector3 HoldOrCloseIn(const Vector3& target, float sqrHoldDistance) const;
    /// The agent's decision period now (seconds between two `AICycle`s).
    float CycleTime() const;

    /// Counts how long the agent has been heading for one point, so a blocked agent gives up on it.
    struct ArrivalClock {
        float waited = 0.0f;
        void Restart() { waited = 0.0f; }
        /// Adds a cycle; true once `limit` seconds have passed.
        bool GaveUp(float cycle, float limit);
    };
    /// How long an agent walks to one point before it takes it as reached (s).
    static constexpr float kArrivalTimeout = 20.0f;

private:
    bool ended = false;
    bool retired = false;
    mutable SightLine sight;  // keeps its hit buffer between decisions
};

}  // namespace CombatAI
