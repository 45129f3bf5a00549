#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The loading overlay over a level's first seconds: four seconds after the level starts it gives way
/// to the countdown and the small top banner.
class MainLoading : public Behaviour {
public:
    /// Shown when the loading ends.
    Ref<GameObject> countDown;

    void Start() override;
    void OnDisable() override;
    void CountDown();
    const MessageTable& Messages() const override;
};
