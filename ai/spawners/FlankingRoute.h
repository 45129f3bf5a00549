#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

/// A way round the enemy that a squad's flankers walk, point by point.
class FlankingRoute : public Behaviour {
public:
    std::vector<Ref<Transform>> route;
    /// Drawn in the editor's view only.
    bool showPath = true;

    const std::vector<Ref<Transform>>& GetRoute() const { return route; }
};

}  // namespace CombatAI
