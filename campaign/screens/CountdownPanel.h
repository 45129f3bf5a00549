#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

/// The 3-2-1 before play goes on: each time it is shown the game freezes, counts three real seconds
/// down, and runs again as the panel hides itself.
class CountdownPanel : public Behaviour {
public:
    Ref<Text> _text;
    int time = 3;
    /// Shown as the count ends (the level's HUD, when the count opens the level).
    std::vector<Ref<GameObject>> showWhenDone;

    void OnEnable() override;

private:
    Routine Count();
};
