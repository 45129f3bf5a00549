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
    if (AnimationScript* anim = animationScript.get()) anim->SetTrigger(linkObj->animString);
}

void Parkour::EachFrame() {
    // The body's move over the link stands in for the crossing time.
    crossed += Time::deltaTime;
    if (!started || crossed >= crossingTime) KillBehaviour();
}

void Parkour::LeaveBehaviour() {
    if (started)
        if (NavmeshInterface* nav = navI.get()) nav->CompleteOffMeshLink();
    if (BaseScript* agent = baseScript.get()) agent->inParkour = false;
}

}  // namespace CombatAI
