#pragma once
#include "platform/core/Behaviour.h"

/// The enemy helicopter's health.
class Heli_Health : public Behaviour {
public:
    float health = 100.0f;
    virtual void Damage(float damage) { health -= damage; }
};
