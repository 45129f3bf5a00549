#pragma once
#include <span>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshTypes.h"

/// A computed path: its corners from start to end, and whether it reaches its target. Reused across
/// queries, so a caller that keeps one allocates only while paths grow longer than any before.
class NavMeshPath {
public:
    /// The corners, start first (empty when there is no path).
    std::span<const Vector3> corners() const { return {points.data(), points.size()}; }
    /// Complete, partial, or invalid (no path).
    NavMeshPathStatus status() const { return pathStatus; }
    /// Copies up to `out.size()` corners into a caller's buffer; returns how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    /// Empties the path (status invalid).
    void ClearCorners();
    /// Length along the corners.
    float Length() const;

private:
    friend class NavMeshQuery;
    std::vector<Vector3> points;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::Invalid;
};
