/*
 * Containment, overlap, growth, distance and ray tests for a box stored as centre and half-size.
 * The tests first derive the low and high corners and then work axis by axis, which relies on
 * extents not being negative. Growing to hold a box, and measuring distance, build on the
 * single-point methods.
 */
#include "platform/math/Bounds.h"

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    // A gap on one axis is enough to keep the boxes apart, so all three axes must overlap.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since the box is axis-aligned.
    Encapsulate(other.min());
    Encapsulate(other.max());
}

void Bounds::Expand(float amount) {
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 dir = direction.normalized();
    const Vector3 lo = min();
    const Vector3 hi = max();
    float enter = Mathf::NegativeInfinity;
    float leave = Mathf::Infinity;
    // Slab test: intersect the ray's span inside each pair of parallel faces.
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // The ray runs parallel to these faces, so dividing by d is no use: it either stays
        // between them all the way or misses the box.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // A ray going down the axis meets the high face first; swapping keeps t1 as the entry.
        if (t1 > t2) {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        enter = Mathf::Max(enter, t1);
        leave = Mathf::Min(leave, t2);
    }
    // A negative leave puts the whole box behind the origin; enter past leave means the spans
    // between the faces share no point.
    if (leave < 0.0f || enter > leave) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}
