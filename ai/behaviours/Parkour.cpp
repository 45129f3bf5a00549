/*
 * Looks up the nearest parkour link on being set up, starts its animation, and then watches each
 * frame for the end of the crossing. `started` is set only when a link was found; otherwise the
 * first frame ends the behaviour.
 */
#include "ai/behaviours/Parkour.h"

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace CombatAI {

void Parkour::Initiate() {
    CustomAIBehaviour::Initiate();
    const ControllerScript* controller = ControllerScript::currentController.get();
    if (!controller || !myTransform) return;
    if (!controller->GetClosestParkourLink(myTransform->position(), linkObj) || !linkObj) return;
    started = true;
    if (AnimationScript* anim = animationScript.get()) {
        // The link's own position stands in for a missing far end, which makes the direction
        // passed on a zero vector.
        const Vector3 far = linkObj->destTransform ? linkObj->destTransform->position() : linkObj->position;
        anim->Parkour(far - linkObj->position, linkObj->animString, linkObj->position);
    }
}

void Parkour::EachFrame() {
    if (!started) {
        KillBehaviour();
        return;
    }
    // The body's move decides when the link is crossed; without a body the crossing time does.
    if (const AnimationScript* anim = animationScript.get()) {
        if (!anim->onLink) KillBehaviour();
        return;
    }
    // Frame times add up to `crossingTime`, so with the default 1.5 s and frames of 0.5 s the
    // third one ends the crossing.
    crossed += Time::deltaTime;
    if (crossed >= crossingTime) KillBehaviour();
}

void Parkour::LeaveBehaviour() {
    // Navigation is told to complete the link only if one was taken.
    if (started)
        if (NavmeshInterface* nav = navI.get()) nav->CompleteOffMeshLink();
    if (BaseScript* agent = baseScript.get()) agent->inParkour = false;
}

}  // namespace CombatAI
