#include "ai/animation/AnimationScript.h"

#include "ai/core/BaseScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace CombatAI {

void AnimationScript::Awake() {
    if (!animator) animator = GetComponentInChildren<Animator>();
    if (!myAIBodyTransform && animator) myAIBodyTransform = animator->transform();
}

void AnimationScript::SetBool(const char* name, bool value) {
    if (Animator* a = animator.get()) a->SetBool(name, value);
}

void AnimationScript::SetEngaging(bool value) {
    engaging = value;
    SetBool("Engaging", value);
}

void AnimationScript::StartSprinting() {
    sprinting = true;
    SetBool("Sprinting", true);
}

void AnimationScript::StopSprinting() {
    sprinting = false;
    SetBool("Sprinting", false);
}

void AnimationScript::ForceSprinting() {
    StartSprinting();
}

void AnimationScript::SetTrigger(const std::string& name) {
    if (Animator* a = animator.get()) a->SetTrigger(name);
}

Routine AnimationScript::StartMelee() {
    SetTrigger("Melee");
    co_await WaitForSeconds(meleeStrikeTime);
    if (BaseScript* agent = GetComponent<BaseScript>()) agent->StopMelee();
}

}  // namespace CombatAI
