/*
 * Stores each pose relative to the parent and derives the world pose from it on demand. Setters
 * for world values convert them into the parent's space and end in the local setters, which mark
 * this transform and its descendants out of date. The next read recomputes the pose, bringing the
 * ancestors up to date first. Parent and child links are raw pointers kept in step on both sides,
 * so every re-parenting has to change both and then mark the pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
Vector3 Multiply(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
Vector3 Divide(const Vector3& a, const Vector3& b) {
    // A zero scale cannot be undone, so that axis yields 0 instead of infinity or NaN.
    auto safe = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    return Vector3(safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z));
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // A destroyed transform is freed at the frame's end: nothing live may hang under it, nor it under them.
    if (!Token()->alive || (newParent && !newParent->Token()->alive)) {
        Debug::LogError("cannot parent '" + name() + "': it or its new parent is destroyed");
        return;
    }
    // Refusing a cycle keeps the upward walks in root() and IsChildOf() and the downward recursion
    // in PoseChanged() finite.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Debug::LogError("cannot parent '" + name() + "' under its own child '" + newParent->name() + "'");
        return;
    }
    // The world pose is read before the links change, because afterwards it would be worked out
    // from the new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parentTransform) std::erase(parentTransform->children, this);
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    PoseChanged();
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        // A world scale of 6 under a parent whose world scale is 2 becomes a local scale of 3.
        SetLocalScale(newParent ? Divide(worldScale, newParent->lossyScale()) : worldScale);
    }
    World::Current().OnParentChanged(gameObject());
}

// The local values stay as they are, so the world pose jumps to them; unlike SetParent, the world
// is not notified.
void Transform::DetachFromParent() {
    if (!parentTransform) return;
    std::erase(parentTransform->children, this);
    parentTransform = nullptr;
    PoseChanged();
}

// The stamp rises once per stale period: two moves with no read between them add 1, not 2. That is
// why changeStamp() refreshes the pose before it returns the number.
void Transform::PoseChanged() {
    if (dirty) return;
    dirty = true;
    ++stamp;
    for (Transform* child : children)
        child->PoseChanged();
}

void Transform::Recompute() const {
    if (!parentTransform) {
        world.position = localPos;
        world.rotation = localRot;
        world.scale = localScl;
        world.axisX = localRot * Vector3(localScl.x, 0, 0);
        world.axisY = localRot * Vector3(0, localScl.y, 0);
        world.axisZ = localRot * Vector3(0, 0, localScl.z);
    } else {
        // Refreshing the parent first means a clean transform never has a stale ancestor, the rule
        // that PoseChanged's early return depends on.
        const WorldPose& up = parentTransform->UpToDate();
        // Maps a vector from the parent's space to the world through the parent's axes. With a
        // parent at x = 1 whose axisX is (2, 0, 0), a local x of 3 lands at 1 + 3 * 2 = 7.
        auto linear = [&up](const Vector3& v) { return up.axisX * v.x + up.axisY * v.y + up.axisZ * v.z; };
        world.position = up.position + linear(localPos);
        world.rotation = up.rotation * localRot;
        world.scale = Multiply(up.scale, localScl);
        world.axisX = linear(localRot * Vector3(localScl.x, 0, 0));
        world.axisY = linear(localRot * Vector3(0, localScl.y, 0));
        world.axisZ = linear(localRot * Vector3(0, 0, localScl.z));
    }
    dirty = false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[index];
}

// For "a/b", `first` is "a" and the matching child is asked for "b". When a branch fails the loop
// goes on, so a later sibling with the same name can still supply the rest of the path.
Transform* Transform::Find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    for (Transform* child : children) {
        if (child->name() != first) continue;
        if (first.size() == path.size()) return child;
        if (Transform* found = child->Find(path.substr(first.size() + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    std::erase(siblings, this);
    // Clamped after the removal, so the upper bound is the end of the shortened list: among three
    // siblings, an index of 1 << 30 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::DetachChildren() {
    while (!children.empty())
        children.back()->SetParent(nullptr, true);
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return UpToDate().position + TransformVector(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes the chain one level at a time from the root down, each level in the order move, turn,
    // scale. This also holds for sheared chains, which a single rotation and scale could not
    // describe. An unrotated root at x = 1 with scale 2 maps world x = 5 to (5 - 1) / 2 = 2.
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(point) : point;
    return Divide(Quaternion::Inverse(localRot) * (inParent - localPos), localScl);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    const WorldPose& pose = UpToDate();
    return pose.axisX * vector.x + pose.axisY * vector.y + pose.axisZ * vector.z;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space only the rotation is applied, so the object's scale does not stretch the
    // distance moved.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot, then the object itself by the same delta, so it keeps its
    // distance and its facing relative to the pivot.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target at this very position gives no direction to face, so the rotation stays unchanged.
    if (direction.x == 0 && direction.y == 0 && direction.z == 0) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}
