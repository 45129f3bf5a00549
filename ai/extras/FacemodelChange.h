#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace CombatAI {

/// Themed face models on a soldier, switched per mode by remote configuration: on, one of them is worn;
/// off, none.
class FacemodelChange : public Behaviour {
public:
    /// The themed face models on the soldier.
    std::vector<Ref<GameObject>> toyModels;

    /// The remote switch of each mode, by mode number (0..5).
    static const char* SwitchKey(int mode);

    void Start() override;
    /// Hides every face model and shows one drawn at random; nothing with no models.
    void ActivateRandomToyModel();

private:
    void HideAll();
};

}  // namespace CombatAI
