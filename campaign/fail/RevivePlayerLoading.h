#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The countdown on the fail panel's revive offer: a radial fill and a number run down from `delay`
/// real seconds while it is shown (also with the game stopped). Left alone to the end, or closed by its
/// button, it fails the level again; hidden before the end (the revive was taken) it fails nothing.
class RevivePlayerLoading : public Behaviour {
public:
    float delay = 10.0f;
    Ref<Image> fillImage;
    Ref<Text> fillCount;
    /// The share of the countdown left (1 = full).
    float count = 1.0f;

    /// The offer declined: time runs again and the level's fail road runs once more.
    void CloseButton();

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Countdown(float duration);
};
