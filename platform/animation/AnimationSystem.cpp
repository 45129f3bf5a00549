/*
 * Keeps a slot list of enabled components and advances them from a hook on the engine's Animation
 * phase. A component stores its own index, so leaving needs no search: Remove blanks the slot and
 * Compact closes the gaps, at once or after a running pass. Add and Remove ignore repeated calls,
 * which lets OnDisable and OnDestroy both leave.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/core/Engine.h"

void AnimatedBehaviour::OnEnable() {
    AnimationSystem::Instance().Add(*this);
}

void AnimatedBehaviour::OnDisable() {
    AnimationSystem::Instance().Remove(*this);
}

void AnimatedBehaviour::OnDestroy() {
    AnimationSystem::Instance().Remove(*this);
}

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Add(AnimatedBehaviour& member) {
    if (member.systemSlot >= 0) return;
    EnsureHook();
    member.systemSlot = static_cast<int>(members.size());
    members.push_back(&member);
}

void AnimationSystem::Remove(AnimatedBehaviour& member) {
    if (member.systemSlot < 0) return;
    members[member.systemSlot] = nullptr;
    member.systemSlot = -1;
    ++holes;
    if (!advancing) Compact();
}

void AnimationSystem::AdvanceAll() {
    advancing = true;
    // Members enabled during the pass wait for the next frame.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read anew by index, as joining may reallocate the vector and leaving may blank a slot
        // ahead.
        AnimatedBehaviour* member = members[i];
        if (member) GuardedCall(*member, "animation", [member] { member->AdvanceFrame(); });
    }
    advancing = false;
    if (holes > 0) Compact();
}

void AnimationSystem::EnsureHook() {
    // Without an engine the member still joins; a later Add tries the hook again.
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (auto token = hook.lock(); token && token->engine == &engine) return;
    // The hook owns the token, so the token dies with the engine's hooks and a later engine gets its own.
    auto token = std::make_shared<HookToken>();
    token->engine = &engine;
    hook = token;
    engine.AddPhaseHook(FramePhase::Animation, [token] { AnimationSystem::Instance().AdvanceAll(); });
}

void AnimationSystem::Compact() {
    std::size_t kept = 0;
    for (AnimatedBehaviour* member : members) {
        if (!member) continue;
        // Writing in place works because `kept` never passes the read position: [A, null, B]
        // becomes [A, B] and B's slot goes from 2 to 1.
        member->systemSlot = static_cast<int>(kept);
        members[kept++] = member;
    }
    members.resize(kept);
    holes = 0;
}
