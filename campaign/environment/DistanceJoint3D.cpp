/*
 * Keeps a body at a fixed distance from a point by correcting its position in each physics step,
 * then rebuilding its velocity without the part along the link.
 */
#include "campaign/environment/DistanceJoint3D.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace Environment {

namespace {
constexpr float kNoLength = 0.00001f;
}  // namespace

void DistanceJoint3D::Awake() {
    body = GetComponent<Rigidbody>();
}

void DistanceJoint3D::Start() {
    if (DetermineDistanceOnStart && ConnectedRigidbody)
        Distance = Vector3::Distance(transform().position(), ConnectedRigidbody->position());
}

void DistanceJoint3D::FixedUpdate() {
    Rigidbody* rigidbody = body.get();
    const Transform* connected = ConnectedRigidbody.get();
    if (!rigidbody || !connected) return;
    Transform& me = transform();
    const Vector3 c = me.position() - connected->position();
    const float length = c.magnitude();
    // Works both ways, like a rod: at length 4 with Distance 3 the factor is -0.25 and the body
    // moves one unit inwards; a shorter link is pushed out.
    if (length > kNoLength) me.SetPosition(me.position() + c * ((Distance - length) / length));
    const Vector3 t = c + rigidbody->velocity() + Physics::gravity * Spring;
    const float squared = c.sqrMagnitude();
    const Vector3 along =
        squared < std::numeric_limits<float>::min() ? Vector3::zero : c * (Vector3::Dot(t, c) / squared);
    // Dividing slows the swing without ever reversing it; a Damper of 5 and a step of 0.02 s
    // divide by 1.1.
    rigidbody->SetVelocity((t - along) / (1.0f + Damper * Time::fixedDeltaTime));
}

}  // namespace Environment
