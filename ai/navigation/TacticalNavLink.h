#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

/// A navigation link agents can vault or climb across. It registers with the scene's controller, which
/// answers the nearest one by its stored position.
class TacticalNavLink : public Behaviour {
public:
    /// Where the link starts, as the controller compares it.
    Vector3 position;
};

}  // namespace CombatAI
