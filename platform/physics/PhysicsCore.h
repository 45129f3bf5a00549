#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMath.h"

class Rigidbody;

// The physics state behind colliders, rigid bodies and meshes: the library objects they own for their
// whole life, so turning them off and on again (pooled objects) allocates nothing.
namespace physics {

/// What a library collision object stands for (its user index).
enum class ObjectKind { Collider = 1, Body = 2 };

/// An object's transform as last read, to notice when game code moves, scales or re-parents it.
struct PoseCache {
    /// World position.
    Vector3 position;
    /// World rotation.
    Quaternion rotation;
    /// World scale.
    Vector3 scale{1.0f, 1.0f, 1.0f};
    /// A fingerprint of the chain of parents.
    std::size_t ancestry = 0;
    /// The transform's change stamp when read: while it stays, nothing needs reading again.
    std::uint64_t stamp = 0;
    /// False until first read.
    bool valid = false;
};

/// Reads an object's world pose and scale (kept by the transform) and fingerprints its parent chain.
PoseCache ReadPose(const Transform& transform);
/// True when the two readings are the same, bit for bit.
bool SamePose(const PoseCache& a, const PoseCache& b);
/// True when the two readings have the same scale, bit for bit.
bool SameScale(const PoseCache& a, const PoseCache& b);

/// The triangles of a mesh as the library's search tree.
struct MeshData {
    /// Views the vertex and index arrays of the mesh (which outlive this).
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    /// The tree over those triangles.
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

/// The state behind one collider.
struct ColliderCore {
    /// The collider.
    Collider* owner = nullptr;
    /// Box, sphere or capsule shape, changed in place as the collider changes.
    std::unique_ptr<btConvexInternalShape> convex;
    /// Mesh shape: the shared tree under this collider's scale.
    std::unique_ptr<btScaledBvhTriangleMeshShape> meshShape;
    /// Keeps the mesh behind meshShape alive as long as the shape.
    std::shared_ptr<const void> meshOwner;
    /// The collider's own collision object, used while it is static or a trigger.
    btCollisionObject object;
    /// Shape in world units.
    ShapeGeometry geometry;
    /// Frame of the shape relative to its object (centre offset, capsule axis).
    Pose frameInObject;
    /// Transform as last synced.
    PoseCache pose;
    /// Layer as last synced.
    int layer = 0;
    /// The body this collider belongs to (also for triggers riding on a body), or nullptr.
    Rigidbody* body = nullptr;
    /// Index among the body's compound children, or -1 (static or trigger).
    int childIndex = -1;
    /// Frame of the shape in the frame of its body's object, for compound children.
    btTransform inObject = btTransform::getIdentity();
    /// In the physics world's list (enabled and active).
    bool registered = false;
    /// The own collision object is in the library world.
    bool objectInWorld = false;
    /// Position in the physics world's list.
    int slot = -1;
    /// Position in the world's list of static colliders or of those riding on a body, or -1.
    int watchSlot = -1;
    /// Which of the two lists holds it.
    bool watchedStatic = false;
    /// How many collision-ignore pairs name this collider.
    int ignoreCount = 0;

    /// The current library shape, or nullptr (a mesh collider without a mesh).
    btCollisionShape* Shape() const;
    /// World transform of the shape frame as the library sees it now.
    btTransform WorldFrame() const;
};

/// The state behind one rigid body: a compound of its solid colliders.
struct BodyCore {
    BodyCore();
    /// The rigid body.
    Rigidbody* owner = nullptr;
    /// The solid colliders, each a child shape.
    btCompoundShape compound;
    /// The library body; its frame is the object's pose moved to the centre of mass.
    btRigidBody body;
    /// Colliders in compound order.
    std::vector<Collider*> children;
    /// Centre of mass in the object's frame.
    btVector3 centerOfMass{0, 0, 0};
    /// Transform as last synced or written.
    PoseCache pose;
    /// In the physics world's list.
    bool registered = false;
    /// Position in the physics world's list.
    int slot = -1;
    /// Mass and inertia need computing again.
    bool massDirty = true;
    /// A MovePosition / MoveRotation waits for the next step.
    bool movePending = false;
    /// The move's target pose.
    Pose moveTarget;
    /// The step length the damping factors were computed for.
    float dampingStep = -1.0f;
    /// Linear velocity before the step, for impact speeds.
    btVector3 velocityBefore{0, 0, 0};
    /// Scratch for the child masses.
    std::vector<btScalar> childMasses;

    /// The object's pose from the library body's frame.
    Pose ObjectPose() const;
    /// The library body's frame for an object pose.
    btTransform BodyFrame(const Pose& object) const;
};

}  // namespace physics
