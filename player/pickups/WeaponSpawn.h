#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Keeps one gun lying at its place: `spawnTime` seconds after the last one was taken, a new one appears.
class WeaponSpawn : public Behaviour {
public:
    /// The template of the gun it lays out.
    std::string gunPrefab;
    float spawnTime = 30.0f;
    Ref<GameObject> gunInstance;
    float timeLeft = 0.0f;

    void Update() override;
};
