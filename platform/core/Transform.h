#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// Whether a movement or rotation is given in the object's own axes or the world's.
enum class Space { World, Self };

/// Position, rotation and scale of a game object and its place in the hierarchy.
/// Left-handed, Y up: forward is +Z, right is +X.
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
    void SetLocalPosition(const Vector3& value) { localPos = value; }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value) { localRot = value; }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value) { localScl = value; }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRot = Quaternion::Euler(degrees); }

    /// World position, rotation and Euler angles.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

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

private:
    friend class World;
    Vector3 localPos{0, 0, 0};
    Quaternion localRot{0, 0, 0, 1};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};
