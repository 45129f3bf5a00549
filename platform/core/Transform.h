#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// Whether a movement or rotation is given in the object's own axes or the world's.
enum class Space { World, Self };

/// Position, rotation and scale of a game object and its place in the hierarchy.
/// Left-handed, Y up: forward is +Z, right is +X.
/// World poses are kept from the last read and worked out again, up the chain of parents, only after
/// this transform or an ancestor was moved, turned, scaled or re-parented.
class Transform : public Component {
public:
    /// Parent transform, or nullptr for a root object.
    Transform* parent() const { return parentTransform; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    /// A parent inside this transform's own subtree is refused with an error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// The topmost ancestor (this one for a root).
    Transform& root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    /// A child by name; "a/b" walks down the path. nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Makes every child a root object, keeping its world pose.
    void DetachChildren();

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value) {
        localPos = value;
        PoseChanged();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value) {
        localRot = value;
        PoseChanged();
    }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value) {
        localScl = value;
        PoseChanged();
    }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    /// World position, rotation and Euler angles.
    Vector3 position() const { return UpToDate().position; }
    void SetPosition(const Vector3& value);
    Quaternion rotation() const { return UpToDate().rotation; }
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 lossyScale() const { return UpToDate().scale; }

    /// World directions of the local axes.
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    /// Turns the object so that forward points along `direction`.
    void SetForward(const Vector3& direction);

    /// Local point to world point, and back.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Local direction to world direction (rotation only), and back.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Local vector to world vector (rotation and scale).
    Vector3 TransformVector(const Vector3& vector) const;

    /// Moves by `translation`, in the object's axes (Self) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Rotates by Euler angles, about the object's axes (Self) or the world's.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    /// Rotates about a world axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns forward toward `target`, keeping up as close to `worldUp` as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    /// The children in sibling order (engine use; game code uses GetChild).
    const std::vector<Transform*>& Children() const { return children; }

    /// Changes whenever the world pose may have changed since it was last read: this transform's or an
    /// ancestor's position, rotation or scale was set, or the chain of parents changed (engine use: physics
    /// skips colliders whose stamp it has seen).
    std::uint64_t changeStamp() const {
        UpToDate();
        return stamp;
    }

private:
    friend class World;
    // The world pose as last worked out from the chain of parents.
    struct WorldPose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{0, 0, 0, 1};
        Vector3 scale{1, 1, 1};
        // The world images of the local unit axes: rotation and scale of the whole chain, shear included.
        Vector3 axisX{1, 0, 0};
        Vector3 axisY{0, 1, 0};
        Vector3 axisZ{0, 0, 1};
    };
    const WorldPose& UpToDate() const {
        if (dirty) Recompute();
        return world;
    }
    void Recompute() const;
    // Marks this transform and every descendant whose pose is kept as out of date.
    void PoseChanged();
    // Leaves the parent without keeping the world pose (the object is being destroyed).
    void DetachFromParent();
    Vector3 localPos{0, 0, 0};
    Quaternion localRot{0, 0, 0, 1};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    // Out of date implies every descendant is out of date too, so marking stops at the first such one.
    mutable WorldPose world;
    mutable bool dirty = false;
    std::uint64_t stamp = 0;
};
