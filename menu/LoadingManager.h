#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The main menu's loading panel: when switched on it shows the large banner, lets an interstitial
/// show when one may (the very first gameplay load only when the remote switch allows it), and loads
/// "Game".
class LoadingManager : public Behaviour {
public:
    /// Shown while the panel waits for the ad or the load.
    Ref<GameObject> LodingAfterAd;
    /// The first gameplay load without an ad waits this long before loading.
    static constexpr float kFirstLoadWait = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    /// Loads "Game".
    void gameplayload();

private:
    Routine LoadScene();
};
