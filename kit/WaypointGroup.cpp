/*
 * Collects the object's child transforms in order on waking, and finds a point by comparing
 * pointers, not positions.
 */
#include "kit/WaypointGroup.h"

#include "platform/core/Transform.h"

void WaypointGroup::Awake() {
    myTransform = &transform();
    wayPoints.clear();
    for (Transform* child : transform().Children())
        wayPoints.emplace_back(child);
}

int WaypointGroup::IndexOf(const Transform* point) const {
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        if (wayPoints[i].get() == point) return static_cast<int>(i);
    return -1;
}
