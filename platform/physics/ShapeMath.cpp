/*
 * Turns collider descriptions into plain geometry and answers containment, closest point, bounds,
 * distance and ray queries on it. Bake applies the object's scale once, so shape sizes are in
 * world units and a frame needs only a position and a rotation. Most queries move their input into
 * that frame, where a box is axis-aligned and a capsule lies along y, solve the simple case there,
 * and turn resulting points or normals back. Meshes are served only by their bounds; the triangle
 * functions at the end work on single triangles. The functions keep no state between calls.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/MeshCollider.h"

namespace physics {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Turns the shape frame's y axis onto the capsule's axis.
Quaternion AxisTurn(int direction) {
    // Minus 90 degrees about z takes +y to +x, and 90 degrees about x takes +y to +z. A capsule
    // looks the same from both ends, so only the line matters, not its sign.
    if (direction == 0) return Quaternion::AngleAxis(-90.0f, Vector3::forward);
    if (direction == 2) return Quaternion::AngleAxis(90.0f, Vector3::right);
    return Quaternion::identity;
}

// Clamping gives the nearest point of the box, so a point inside yields 0. With half sizes of 1,
// the point (3, 0, 0) clamps to (1, 0, 0) and yields 4.
float SqrDistancePointBox(const Vector3& local, const Vector3& half) {
    const Vector3 clamped(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                          std::clamp(local.z, -half.z, half.z));
    return (local - clamped).sqrMagnitude();
}

// Minimum of a convex function on [0, 1] by golden-section search: the distance from a moving point of a
// segment to a convex shape is convex along the segment.
template <class F>
float MinimizeConvex(F&& f) {
    // The ratio solves r × r = 1 - r, so after the interval shrinks, the surviving inner point
    // already sits where one of the two new ones belongs, and each round needs one new evaluation.
    // Forty rounds leave about 4e-9 of the interval.
    constexpr float kRatio = 0.618034f;
    constexpr int kSteps = 40;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < kSteps; ++i) {
        // For a convex function the smaller inner value tells which outer part cannot hold the
        // minimum. On a tie it lies between the two points, so dropping either end is right.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(x2);
        }
    }
    // The inner points approach the ends without reaching them, so a minimum at exactly 0 or 1 is
    // checked separately.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

// Intersects the ray's stretches between the three pairs of faces; the latest entry is the hit.
// From (-3, 0, 0) along +x at a box with half sizes of 1, x gives entry 2 and exit 4, so t is 2
// and the normal (-1, 0, 0).
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& h, float& t, Vector3& normal) {
    float tMin = -Mathf::Infinity;
    float tMax = Mathf::Infinity;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces either misses for good or is not limited by them;
        // dividing by such a small component is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float near = (-h[i] - o[i]) / d[i];
        float far = (h[i] - o[i]) / d[i];
        float faceSign = -1.0f;
        // A ray heading the negative way enters through the positive face, so the ends swap and
        // the normal's sign flips.
        if (near > far) {
            std::swap(near, far);
            faceSign = 1.0f;
        }
        if (near > tMin) {
            tMin = near;
            axis = i;
            sign = faceSign;
        }
        tMax = std::min(tMax, far);
        if (tMin > tMax) return false;
    }
    // No axis was chosen when the direction is zero, and a negative entry lies behind the origin.
    if (axis < 0 || tMin < 0.0f) return false;
    t = tMin;
    normal = Vector3::zero;
    normal[axis] = sign;
    return true;
}

// Needs a unit direction, since the quadratic's leading factor is taken as 1. From (0, 0, -5)
// along +z at a unit sphere in the origin, b is -5, q is 24 and disc is 1, giving t = 4. Only the
// nearer root is tried, so a start inside finds nothing.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float q = m.sqrMagnitude() - r * r;
    const float disc = b * b - q;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayCapsule(const Vector3& o, const Vector3& d, float r, float hs, float& t, Vector3& normal) {
    float best = Mathf::Infinity;
    // Seen along y the side is a circle, so only x and z enter the equation. A ray along the axis
    // has a near 0 and can hit only the caps.
    const float a = d.x * d.x + d.z * d.z;
    if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float side = (-b - std::sqrt(disc)) / a;
            const float y = o.y + side * d.y;
            // The infinite cylinder counts only along the straight part; beyond it the caps
            // decide.
            if (side >= 0.0f && std::fabs(y) <= hs) {
                best = side;
                normal = Vector3(o.x + side * d.x, 0.0f, o.z + side * d.z) / r;
            }
        }
    }
    // With a zero half segment both caps are the same sphere, and the second is dropped because it
    // is no nearer than the first.
    for (float capY : {hs, -hs}) {
        float capT = 0.0f;
        const Vector3 cap(0.0f, capY, 0.0f);
        if (!RaySphere(o, d, cap, r, capT) || capT >= best) continue;
        const Vector3 p = o + d * capT;
        // The inner half of each end sphere lies within the cylinder and is not part of the
        // surface.
        if ((capY > 0.0f && p.y < hs) || (capY < 0.0f && p.y > -hs)) continue;
        best = capT;
        normal = (p - cap) / r;
    }
    if (best == Mathf::Infinity) return false;
    t = best;
    return true;
}

}  // namespace

// The centre keeps the sign of the scale, so mirroring moves it to the other side, while sizes use
// absolute values and cannot turn negative. ShapeFrame repeats the centre and turn rules, so both
// must change together.
ShapeGeometry Bake(const ShapeDescription& description, const Vector3& scale, Pose& frameInObject) {
    const Vector3 s = Abs(scale);
    frameInObject.position = Vector3::Scale(scale, description.center);
    frameInObject.rotation =
        description.kind == ShapeKind::Capsule ? AxisTurn(description.direction) : Quaternion::identity;
    ShapeGeometry shape;
    shape.kind = description.kind;
    switch (description.kind) {
        case ShapeKind::Box:
            shape.halfExtents = Abs(Vector3::Scale(description.size, s)) * 0.5f;
            break;
        case ShapeKind::Sphere:
            // A sphere cannot be stretched, so the largest scale sets its radius.
            shape.radius = std::fabs(description.radius) * std::max({s.x, s.y, s.z});
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(description.direction, 0, 2);
            // The two axes across the capsule set the radius by the larger scale, the axis along
            // it the height. An upright capsule with radius 0.5 and height 2 under scale (2, 3, 1)
            // gets radius 1, length 6 and half segment 2.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            shape.radius = std::fabs(description.radius) * across;
            // The height counts both round ends, so it is held at two radii or more; a shorter
            // capsule becomes a sphere instead of getting a negative segment.
            const float length = std::max(std::fabs(description.height) * s[axis], 2.0f * shape.radius);
            shape.halfSegment = length * 0.5f - shape.radius;
            break;
        }
        case ShapeKind::Mesh:
            shape.meshScale = s;
            shape.mesh = description.mesh;
            break;
    }
    return shape;
}

// The turn comes last in the product, so it acts first: shape axes to object axes, then object to
// world.
Pose ShapeFrame(const ShapeDescription& description, const Pose& object, const Vector3& scale) {
    const Quaternion turn =
        description.kind == ShapeKind::Capsule ? AxisTurn(description.direction) : Quaternion::identity;
    return {object.position + object.rotation * Vector3::Scale(scale, description.center),
            object.rotation * turn};
}

// No scale is involved, so lengths measured in the frame equal world lengths.
Vector3 ToLocal(const Pose& frame, const Vector3& point) {
    return Quaternion::Inverse(frame.rotation) * (point - frame.position);
}

// Points on the surface count as inside. A mesh contains nothing by this test.
bool ContainsPoint(const ShapeGeometry& shape, const Pose& frame, const Vector3& point) {
    const Vector3 p = ToLocal(frame, point);
    switch (shape.kind) {
        case ShapeKind::Box:
            return std::fabs(p.x) <= shape.halfExtents.x && std::fabs(p.y) <= shape.halfExtents.y &&
                   std::fabs(p.z) <= shape.halfExtents.z;
        case ShapeKind::Sphere:
            return p.sqrMagnitude() <= shape.radius * shape.radius;
        case ShapeKind::Capsule:
            return SqrDistancePointSegment(p, {0, -shape.halfSegment, 0}, {0, shape.halfSegment, 0}) <=
                   shape.radius * shape.radius;
        case ShapeKind::Mesh:
            break;
    }
    return false;
}

Vector3 ClosestPoint(const ShapeGeometry& shape, const Pose& frame, const Vector3& point) {
    const Vector3 p = ToLocal(frame, point);
    // Starting from the point itself makes a point inside the box, sphere or capsule its own
    // answer.
    Vector3 local = p;
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vector3& h = shape.halfExtents;
            local =
                Vector3(std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z));
            break;
        }
        case ShapeKind::Sphere:
        // A sphere is handled as a capsule without a straight part, which needs its halfSegment to
        // be 0; Bake does not set that field for spheres.
        case ShapeKind::Capsule: {
            const float hs = shape.halfSegment;
            const Vector3 core(0.0f, std::clamp(p.y, -hs, hs), 0.0f);
            const Vector3 away = p - core;
            // The test also guards the division, since a point on the axis has no length to divide
            // by. With radius 1 and half segment 2, (4, 1, 0) becomes (1, 1, 0).
            if (away.sqrMagnitude() > shape.radius * shape.radius)
                local = core + away * (shape.radius / away.magnitude());
            break;
        }
        case ShapeKind::Mesh:
            // For a mesh the answer refers to its world box, not to its triangles, and is already
            // in world space.
            return WorldBounds(shape, frame).ClosestPoint(point);
    }
    return frame.position + frame.rotation * local;
}

Bounds WorldBounds(const ShapeGeometry& shape, const Pose& frame) {
    Vector3 center = frame.position;
    Vector3 half;
    switch (shape.kind) {
        case ShapeKind::Box:
            half = shape.halfExtents;
            break;
        case ShapeKind::Sphere:
            half = Vector3(shape.radius, shape.radius, shape.radius);
            break;
        case ShapeKind::Capsule: {
            // The box around the turned axis grown by the radius is exact. Half segment 2 and
            // radius 0.5 lying along x give half sizes (2.5, 0.5, 0.5).
            const Vector3 axis = Abs(frame.rotation * Vector3::up) * shape.halfSegment;
            return Bounds(center, (axis + Vector3::one * shape.radius) * 2.0f);
        }
        case ShapeKind::Mesh: {
            if (!shape.mesh) return Bounds(center, Vector3::zero);
            const Bounds& local = shape.mesh->localBounds();
            // Mesh vertices need not surround their origin, so the centre of the bounds is scaled
            // and turned along with the frame.
            center = frame.position + frame.rotation * Vector3::Scale(local.center, shape.meshScale);
            half = Vector3::Scale(local.extents, shape.meshScale);
            break;
        }
    }
    // The box of a turned box: each world axis gathers the absolute projections of the local half sizes.
    const Vector3 ax = Abs(frame.rotation * Vector3(half.x, 0, 0));
    const Vector3 ay = Abs(frame.rotation * Vector3(0, half.y, 0));
    const Vector3 az = Abs(frame.rotation * Vector3(0, 0, half.z));
    // Half sizes of 1 turned 45 degrees about y give about 1.414 along x and z and 1 along y.
    // Bounds takes full sizes, hence the doubling.
    return Bounds(center, (ax + ay + az) * 2.0f);
}

float DistanceToSegment(const ShapeGeometry& shape, const Pose& frame, const Vector3& a, const Vector3& b) {
    const Vector3 la = ToLocal(frame, a);
    const Vector3 lb = ToLocal(frame, b);
    switch (shape.kind) {
        case ShapeKind::Box: {
            // A segment shrunk to a point needs just one evaluation instead of the search.
            const float sqr =
                (la - lb).sqrMagnitude() < 1e-12f
                    ? SqrDistancePointBox(la, shape.halfExtents)
                    : MinimizeConvex([&](float t) {
                          return SqrDistancePointBox(Vector3::LerpUnclamped(la, lb, t), shape.halfExtents);
                      });
            return std::sqrt(sqr);
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vector3 top(0.0f, shape.halfSegment, 0.0f);
            const float sqr = SqrDistanceSegmentSegment(la, lb, -top, top);
            // The gap to the surface is the distance between the axes less the radius, held at 0
            // on overlap.
            return std::max(0.0f, std::sqrt(sqr) - shape.radius);
        }
        case ShapeKind::Mesh:
            break;
    }
    // Infinity makes a mesh look out of reach, so callers must measure its triangles another way,
    // such as DistanceSegmentTriangle.
    return Mathf::Infinity;
}

// Expects a unit direction in the shape's frame. A ray starting inside or on the surface reports
// no hit, which also spares the helpers that case. distance is written only on success, but normal
// may change even when the hit lies beyond maxDistance.
bool RayPrimitiveLocal(const ShapeGeometry& shape, const Vector3& o, const Vector3& d, float maxDistance,
                       float& distance, Vector3& normal) {
    const float r2 = shape.radius * shape.radius;
    float t = 0.0f;
    bool hit = false;
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vector3& h = shape.halfExtents;
            if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
            hit = RayBox(o, d, h, t, normal);
            break;
        }
        case ShapeKind::Sphere:
            if (o.sqrMagnitude() <= r2) return false;
            hit = RaySphere(o, d, Vector3::zero, shape.radius, t);
            if (hit) normal = (o + d * t) / shape.radius;
            break;
        case ShapeKind::Capsule: {
            const Vector3 top(0.0f, shape.halfSegment, 0.0f);
            if (SqrDistancePointSegment(o, -top, top) <= r2) return false;
            hit = RayCapsule(o, d, shape.radius, shape.halfSegment, t, normal);
            break;
        }
        case ShapeKind::Mesh:
            return false;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

bool RayPrimitive(const ShapeGeometry& shape, const Pose& frame, const Vector3& origin,
                  const Vector3& direction, float maxDistance, float& distance, Vector3& normal) {
    const Quaternion inverse = Quaternion::Inverse(frame.rotation);
    Vector3 local;
    if (!RayPrimitiveLocal(shape, inverse * (origin - frame.position), inverse * direction, maxDistance,
                           distance, local))
        return false;
    // Rotation keeps lengths, so the distance carries over unchanged and only the normal is turned
    // back; normalizing removes rounding drift.
    normal = (frame.rotation * local).normalized();
    return true;
}

float SqrDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length = ab.sqrMagnitude();
    // length is squared, which makes the quotient a fraction of the segment. From (0, 0, 0) to (4,
    // 0, 0), the point (6, 0, 3) gives 24 / 16 = 1.5, clamped to the end, and a result of 13. A
    // zero-length segment falls back to its start.
    const float t = length > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

float SqrDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    // The closest points of two segments, each clamped to its own length in turn.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    // Segments of almost no length are treated as points, which keeps a and e from becoming zero
    // divisors below.
    if (a <= kTiny && e <= kTiny) return r.sqrMagnitude();
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish and have no single best pair, so s starts at 0
            // and t is fitted to it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the earlier s no longer belongs to it and is projected
            // anew from that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Voronoi regions of the corners, then of the edges, then the face.
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    // Behind both edges leaving a, the corner itself is nearest; the same test follows for b and
    // c.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is the unscaled weight of corner c, and at most 0 beyond edge ab. d1 - d3 equals the
    // squared length of ab, so the quotient is the position along it. For corners (0, 0, 0), (4,
    // 0, 0), (0, 4, 0), the point (1, -2, 3) gives 4 / 16 and lands on (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Over the face the three weights are positive and are scaled to add up to 1. Above the same
    // triangle, (1, 1, 5) gives 128, 64 and 64, so the result is (1, 1, 0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float DistanceSegmentTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                              const Vector3& c) {
    // Treats the segment as a moving point whose distance to the triangle is convex, as
    // MinimizeConvex needs. The search is numeric, so a segment crossing the triangle may return a
    // tiny value instead of exactly 0; compare with a tolerance or radius.
    auto sqrAt = [&](float t) {
        const Vector3 point = Vector3::LerpUnclamped(p, q, t);
        return (point - ClosestPointOnTriangle(point, a, b, c)).sqrMagnitude();
    };
    const float sqr = (p - q).sqrMagnitude() < 1e-12f ? sqrAt(0.0f) : MinimizeConvex(sqrAt);
    return std::sqrt(sqr);
}

}  // namespace physics
