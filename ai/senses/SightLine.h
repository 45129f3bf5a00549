#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Transform;

namespace CombatAI {

/// Whether one soldier can see another: the segment between them is clear of everything on the sight
/// layers except the two soldiers' own bodies (the looker's arms and the target's hit boxes never
/// hide the target). Keeps its hit buffer, so a sight pass allocates nothing once it has grown.
class SightLine {
public:
    /// Room for a crowded line from the start: a soldier's first fights then allocate nothing.
    SightLine() { hits.reserve(kInitialHits); }

    /// True when nothing but colliders under `looker` or `target` lies between `from` and `to`.
    bool IsClear(const Vector3& from, const Vector3& to, int layerMask, const Transform* looker,
                 const Transform* target);

private:
    static constexpr std::size_t kInitialHits = 32;
    std::vector<RaycastHit> hits;
};

}  // namespace CombatAI
