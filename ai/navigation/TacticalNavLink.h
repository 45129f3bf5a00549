#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

/// A navigation link agents vault or leap across. It sits on the object of the engine's off-mesh link,
/// registers with the scene's controller, and tells the crossing soldier which move to play.
class TacticalNavLink : public Behaviour {
public:
    enum class AnimType { Leap = 1, Vault = 2 };

    AnimType animtype = AnimType::Vault;
    /// Where the link starts, as the controller compares it.
    Vector3 position;
    /// The link's far end.
    Ref<Transform> destTransform;
    /// The animator trigger of the move.
    std::string animString;

    void Awake() override;
    AnimType GetAnimationType() const { return animtype; }
};

}  // namespace CombatAI
