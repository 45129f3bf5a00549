#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Material;
class Renderer;
class Transform;

namespace CombatAI {

class HitBox;

/// A body part torn up at death: when its hit box took heavy damage in the frame the agent died, the
/// part's renderer gets the torn materials and an effect is made at the wound.
class DismembermentScript : public Behaviour {
public:
    bool isEnabled = true;
    /// The part whose damage decides.
    Ref<HitBox> myHitBox;
    /// Damage in the frame of death above which the part is torn.
    float damageMinimum = 1.0f;
    /// The torn part's materials.
    std::vector<std::shared_ptr<Material>> materialSet;
    /// Template name of the wound's effect (none when empty).
    std::string effect;
    Ref<Renderer> myRenderer;
    /// Where the effect appears; it follows the part when parented.
    Ref<Transform> effectSpawn;
    bool shouldParentEffectToSpawn = false;

    /// The agent died ("OnAIDeath").
    void OnAIDeath();

    const MessageTable& Messages() const override;
};

}  // namespace CombatAI
