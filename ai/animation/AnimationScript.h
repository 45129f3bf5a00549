#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Animator;

namespace CombatAI {

class BaseScript;

/// The agent's body animation, as the agent core drives it: the engaging and sprint flags, the melee
/// strike and named triggers on the soldier's animator. The body's own motion builds on this.
class AnimationScript : public Behaviour {
public:
    /// The soldier's animator (on the body), when it has one.
    Ref<Animator> animator;
    /// The visible body, destroyed a while after death.
    Ref<Transform> myAIBodyTransform;
    /// How long a melee strike lasts before the agent may act again (s).
    float meleeStrikeTime = 1.2f;
    bool engaging = false;
    bool sprinting = false;

    void Awake() override;

    void SetEngaging() { SetEngaging(true); }
    void SetEngaging(bool value);
    void StartSprinting();
    void StopSprinting();
    /// Sprints whatever the engagement (a soldier running away).
    void ForceSprinting();
    /// Routine: plays the strike and hands control back to the agent when it ends.
    Routine StartMelee();
    /// Fires a named trigger of the animator ("Alert", "Sitting", "Dodge", "Stagger", "Grenade"...).
    void SetTrigger(const std::string& name);

private:
    void SetBool(const char* name, bool value);
};

}  // namespace CombatAI
