/*
 * Fills in the link's start, far end and animation trigger on waking, and registers it with the
 * current controller if there is one.
 */
#include "ai/navigation/TacticalNavLink.h"

#include "ai/core/ControllerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/OffMeshLink.h"

namespace CombatAI {

void TacticalNavLink::Awake() {
    // Taken once, so moving the object later does not update it.
    position = transform().position();
    if (const OffMeshLink* link = GetComponent<OffMeshLink>()) destTransform = link->endTransform;
    if (ControllerScript* controller = ControllerScript::currentController.get())
        controller->AddParkourLink(this);
    if (animtype == AnimType::Vault) animString = "Vault";
    if (animtype == AnimType::Leap) animString = "Leap";
}

}  // namespace CombatAI
