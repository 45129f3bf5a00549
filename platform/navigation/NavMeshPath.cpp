/*
 * Copies, clears and measures a path's stored corners.
 */
#include "platform/navigation/NavMeshPath.h"

#include <algorithm>

// A short buffer gets the first corners, and the return value doesn't reveal the cut.
int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    const std::size_t count = std::min(out.size(), points.size());
    std::copy_n(points.begin(), count, out.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    points.clear();
    pathStatus = NavMeshPathStatus::Invalid;
}

// Zero or one corner gives 0.
float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}
