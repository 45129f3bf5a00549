#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ShapeMath.h"

// Conversions between the game's maths types and the physics library's. Both use the same Hamilton
// quaternion product and the same axes, so values cross over unchanged.
namespace physics {

/// Game vector to library vector.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
/// Library vector to game vector.
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
/// Game rotation to library rotation.
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
/// Library rotation to game rotation.
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
/// Game pose to library transform.
inline btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
/// Library transform to game pose.
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace physics
