#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CombatAI {

class CaptainScript;
class FormationFollower;

/// Gives a captain his squad when the level wakes.
class SquadMemberSetter : public Behaviour {
public:
    Ref<CaptainScript> captain;
    std::vector<Ref<FormationFollower>> squadMembers;

    void Awake() override;
};

}  // namespace CombatAI
