/*
 * Independent movers, each acting on its own object's transform. Those that follow something
 * resolve a Ref every frame and stay still while it is unset; the following cameras and facers use
 * LateUpdate to see the frame's finished movement.
 */
#include "campaign/environment/SceneMovers.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Time.h"

namespace Environment {

namespace {
// A point this close is where it stands: there is no way to face it.
constexpr float kSamePlace = 1e-5f;
}  // namespace

void StaticRotation::Update() {
    transform().Rotate(Rotation, Space::Self);
}

void LookAt::LateUpdate() {
    if (Transform* to = target.get()) transform().LookAt(*to);
}

void SetPosition::OnEnable() {
    RaycastHit hit;
    Transform& me = transform();
    // A miss leaves the object where it was; a hit changes only its height.
    if (!Physics::Raycast(me.position(), Vector3::down, hit, kReach, groundLayer)) return;
    Vector3 at = me.position();
    at.y = hit.point.y;
    me.SetPosition(at);
}

void MiniCamera::LateUpdate() {
    if (Transform* player = Player.get()) {
        const Vector3 at = player->position();
        transform().SetPosition({at.x, kHeight, at.z});
        return;
    }
    // A player found here is followed from the next LateUpdate on.
    if (GameObject* tagged = GameObject::FindWithTag("Player")) Player = &tagged->transform();
}

void RotateAround::Start() {
    GameObject* found = GameObject::FindWithTag("PlayerPosition");
    target = found;
    if (!found) return;
    center = &found->transform();
    const Vector3 c = center->position();
    // Snaps onto the circle along the present direction: with radius 2, a start 5 units away moves
    // to 2.
    transform().SetPosition(c + (transform().position() - c).normalized() * radius);
    // Replaces the configured speed, but only when the tagged object was found.
    radiusSpeed = 2.0f;
}

void RotateAround::Update() {
    const Transform* around = center.get();
    if (!around) return;
    Transform& me = transform();
    const Vector3 c = around->position();
    me.RotateAround(c, axis, rotationSpeed * Time::deltaTime);
    desiredPosition = c + (me.position() - c).normalized() * radius;
    // MoveTowards does not overshoot: at speed 2, being 1 unit off the radius takes half a second
    // to correct.
    me.SetPosition(Vector3::MoveTowards(me.position(), desiredPosition, radiusSpeed * Time::deltaTime));
    if ((desiredPosition - me.position()).sqrMagnitude() > kSamePlace) me.LookAt(desiredPosition);
}

}  // namespace Environment
