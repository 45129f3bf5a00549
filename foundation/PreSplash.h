#pragma once
#include "platform/core/Behaviour.h"

/// The first scene's only job: hand over to "Preloader" a second after the app starts.
class PreSplash : public Behaviour {
public:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Switches the log on, loads "Preloader" and releases what nothing uses any more.
    void LoadPreloader();

    const MessageTable& Messages() const override;
};
