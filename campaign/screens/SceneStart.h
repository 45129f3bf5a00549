#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Day or night by level number, and the helicopter intro on an Assault player's first level, else
/// the gameplay at once.
class SceneStart : public Behaviour {
public:
    Ref<GameObject> Gameplay;
    Ref<GameObject> HeliScene;
    Ref<GameObject> Night;
    Ref<GameObject> Day;

    void OnEnable() override;
    /// Levels 1, 2, 4, 5, 7 and 10 of every ten are by day, the others by night.
    void SetWeather(int Level);
    /// The helicopter intro is over: play begins.
    void OnSceneEnd();
};
