/*
 * Turns a behaviour kind into a component on the given object, choosing the concrete class in one
 * switch and handing it back through the common base. The component is attached to the object, and
 * the returned pointer is only a way to reach it. Nothing is initiated here, so links such as
 * `baseScript` are not yet filled in by `Initiate`.
 */
#include "ai/behaviours/BehaviourFactory.h"

#include "ai/behaviours/ChargeTarget.h"
#include "ai/behaviours/Cover.h"
#include "ai/behaviours/Dodge.h"
#include "ai/behaviours/DynamicObject.h"
#include "ai/behaviours/InvestigateSound.h"
#include "ai/behaviours/MoveToTransform.h"
#include "ai/behaviours/Parkour.h"
#include "ai/behaviours/Patrol.h"
#include "ai/behaviours/RunAwayFromGrenade.h"
#include "ai/behaviours/Search.h"
#include "ai/behaviours/Skirmish.h"
#include "ai/behaviours/Stagger.h"
#include "ai/behaviours/ThrowGrenade.h"
#include "ai/behaviours/Wander.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace CombatAI {

// Doesn't look for a component of the same kind already on the object: two calls with `Cover` ask
// for two components.
CustomAIBehaviour* AddBehaviour(GameObject& object, BaseScript::AIBehaviour t) {
    using B = BaseScript::AIBehaviour;
    switch (t) {
        // The move-target kind shares the charging class, whose cycle prefers the agent's key
        // transform to its target when one is set.
        case B::GoToMoveTarget:
            return &object.AddComponent<ChargeTarget>();
        case B::Cover:
            return &object.AddComponent<Cover>();
        case B::Search:
            return &object.AddComponent<Search>();
        case B::Dodging:
            return &object.AddComponent<Dodge>();
        case B::Patrolling:
            return &object.AddComponent<Patrol>();
        case B::Wander:
            return &object.AddComponent<Wander>();
        case B::UseDynamicObject:
            return &object.AddComponent<DynamicObject>();
        case B::InvestigateSound:
            return &object.AddComponent<InvestigateSound>();
        case B::MoveToTransform:
            return &object.AddComponent<MoveToTransform>();
        case B::RunFromGrenade:
            return &object.AddComponent<RunAwayFromGrenade>();
        case B::Skirmish:
            return &object.AddComponent<Skirmish>();
        case B::Parkour:
            return &object.AddComponent<Parkour>();
        case B::Stagger:
            return &object.AddComponent<Stagger>();
        case B::ThrowGrenade:
            return &object.AddComponent<ThrowGrenade>();
        case B::Custom:
            break;
    }
    // Reached by `Custom` and by a value without a case above, so callers must be ready for null.
    return nullptr;
}

}  // namespace CombatAI
