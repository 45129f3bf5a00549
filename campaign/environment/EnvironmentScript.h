#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Environment {

/// Trims a level for the device and the mode when its scene starts: the bot-match-only objects go in
/// "Game", the heavy effects stay only on phones with more than 3000 MB, level 12 loses the props it
/// hides, and the static scenery is merged for drawing.
class EnvironmentScript : public Behaviour {
public:
    /// Phones with more memory than this keep the effects.
    static constexpr int kEffectsMemory = 3000;
    static constexpr int kHidingPropsLevel = 12;

    Ref<GameObject> EnvironmentEffects;
    Ref<GameObject> Level12HidingProps;
    std::vector<Ref<GameObject>> MultiplayerData;
    std::vector<Ref<GameObject>> objectsForStaticBatch;
    Ref<GameObject> rootObject;
    Ref<GameObject> StaticObject;

    void Start() override;

private:
    Routine RemoveMatchObjects();
    void BatchStaticScenery();
};

}  // namespace Environment
