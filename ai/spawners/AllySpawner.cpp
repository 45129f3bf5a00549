/*
 * Creates the ally, overwrites the static shared target of TargetScript with him, and sends him to
 * the patrol point; nothing further happens if no object is made.
 */
#include "ai/spawners/AllySpawner.h"

#include "ai/HealthScript.h"
#include "ai/core/BaseScript.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Templates.h"

namespace CombatAI {

void AllySpawner::Start() {
    GameObject* ally = Instantiate(AllyPrefab, transform().position(), transform().rotation(), nullptr,
                                   [](GameObject& made) {
                                       if (auto* health = made.GetComponent<HealthScript>())
                                           health->teamID = 2;
                                   });
    if (!ally) return;
    baseScript = ally->GetComponent<BaseScript>();
    tScript = ally->GetComponent<TargetScript>();
    // Without a TargetScript on the ally, the earlier shared target stays in place.
    if (tScript) TargetScript::commonTarget = Target(0, tScript->myUniqueID, &ally->transform(), tScript);
    if (baseScript) baseScript->SetMoveTarget(patrolPoint);
}

}  // namespace CombatAI
