#pragma once
#include <functional>
#include <string_view>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class GameObject;

/// One impact of the player's weapon, for the surface effects: the surface tag, where, which way the
/// surface faces, the object hit and whether a blade or fist made it.
struct Impact {
    std::string_view tag;
    Vector3 point;
    Vector3 normal;
    GameObject* object = nullptr;
    bool melee = false;
};

/// The weapon effects the hit routing calls (impact effects by surface, bullet marks); unset: none.
struct ImpactHooks {
    static std::function<void(const Impact&)> impactEffects;
    static std::function<void(const RaycastHit&, bool melee)> bulletMarks;
};
