#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

class Transform;

/// The camera that rides the last bullet to the last enemy: what it flies to.
struct BulletFollow {
    /// The body part the bullet will strike, and the hit that chose it.
    static Ref<Transform> enemyObject;
    static RaycastHit hit;
};
