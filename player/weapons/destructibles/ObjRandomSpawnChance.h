#pragma once
#include "platform/core/Behaviour.h"

/// An optional prop: when the level starts it stays only with this chance.
class ObjRandomSpawnChance : public Behaviour {
public:
    float randomSpawnChance = 1.0f;

    void Start() override;
};
