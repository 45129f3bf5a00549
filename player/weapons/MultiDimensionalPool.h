#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// One ring of the object pool: copies of one template, handed out in strict rotation.
struct MultiDimensionalPool {
    /// The registered template copied to fill the ring; empty = a ring with no objects.
    std::string templateName;
    int poolSize = 0;
    /// The next object to hand out.
    int nextActive = 0;
    /// Copies never collide with the player's own collider.
    bool ignorePlayerCollision = false;
    /// The ring, filled when the pool starts.
    std::vector<Ref<GameObject>> pooledObjs;
};
