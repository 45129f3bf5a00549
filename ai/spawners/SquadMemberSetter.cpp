/*
 * Overwrites the captain's member list with its own on Awake, if the captain exists.
 */
#include "ai/spawners/SquadMemberSetter.h"

#include "ai/spawners/CaptainScript.h"

namespace CombatAI {

void SquadMemberSetter::Awake() {
    if (CaptainScript* c = captain.get()) c->squadMembers = squadMembers;
}

}  // namespace CombatAI
