#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace physics {

/// A position and rotation without scale.
struct Pose {
    /// World position.
    Vector3 position;
    /// World rotation.
    Quaternion rotation;
};

/// A collider's shape in world units, in its own frame (a capsule lies along that frame's y axis).
struct ShapeGeometry {
    /// Which shape.
    ShapeKind kind = ShapeKind::Box;
    /// Box half size.
    Vector3 halfExtents;
    /// Sphere and capsule radius.
    float radius = 0.0f;
    /// Capsule: half the length of its core segment (0 makes a sphere).
    float halfSegment = 0.0f;
    /// Mesh: the scale applied to its vertices.
    Vector3 meshScale{1.0f, 1.0f, 1.0f};
    /// Mesh: the triangles.
    const TriangleMesh* mesh = nullptr;
};

/// The shape of `description` under an object scale, and its frame relative to the object (offset and turn).
ShapeGeometry Bake(const ShapeDescription& description, const Vector3& scale, Pose& frameInObject);
/// The world frame of a shape whose object is at `object` with world scale `scale`.
Pose ShapeFrame(const ShapeDescription& description, const Pose& object, const Vector3& scale);
/// The object's rotation inverted onto a point: world to shape frame.
Vector3 ToLocal(const Pose& frame, const Vector3& point);

/// True when the point lies inside or on a box, sphere or capsule (false for meshes).
bool ContainsPoint(const ShapeGeometry& shape, const Pose& frame, const Vector3& point);
/// The point of the shape nearest to `point`; meshes answer with their bounds.
Vector3 ClosestPoint(const ShapeGeometry& shape, const Pose& frame, const Vector3& point);
/// World box around the shape.
Bounds WorldBounds(const ShapeGeometry& shape, const Pose& frame);
/// Distance from the segment a-b (a point when a == b) to a box, sphere or capsule; 0 when they meet.
float DistanceToSegment(const ShapeGeometry& shape, const Pose& frame, const Vector3& a, const Vector3& b);
/// A ray (unit direction) given in the shape's own frame against a box, sphere or capsule; the normal is
/// in that frame too. A ray starting inside reports nothing.
bool RayPrimitiveLocal(const ShapeGeometry& shape, const Vector3& origin, const Vector3& direction,
                       float maxDistance, float& distance, Vector3& normal);
/// A ray (unit direction) against a box, sphere or capsule. A ray starting inside reports nothing.
bool RayPrimitive(const ShapeGeometry& shape, const Pose& frame, const Vector3& origin,
                  const Vector3& direction, float maxDistance, float& distance, Vector3& normal);

/// Squared distance from p to the segment a-b.
float SqrDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b);
/// Squared distance between the segments p1-q1 and p2-q2.
float SqrDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);
/// The point of triangle a-b-c nearest to p.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
/// Distance from the segment p-q to the triangle a-b-c.
float DistanceSegmentTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                              const Vector3& c);

}  // namespace physics
