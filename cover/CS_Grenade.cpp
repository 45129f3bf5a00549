/*
 * Holds a grenade without gravity from Awake until SetTarget throws it. SetTarget turns it to the
 * target, gets the impulse from LobFor, pitches it up and starts the fuse; DetonateGrenade then
 * spawns any blast and destroys the object.
 */
#include "cover/CS_Grenade.h"

#include <cmath>

#include "cover/CoverRules.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"

namespace CoverStrike {

namespace {
constexpr float kLobPitch = -45.0f;
}  // namespace

const MessageTable& CS_Grenade::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DetonateGrenade", &CS_Grenade::DetonateGrenade)});
    return table;
}

void CS_Grenade::Awake() {
    _rb = GetComponent<Rigidbody>();
    if (_rb) _rb->SetUseGravity(false);
}

void CS_Grenade::SetTarget(const Vector3& targetPos) {
    transform().LookAt(targetPos);
    if (_rb) _rb->SetUseGravity(true);
    const Vector3 here = transform().position();
    // d is the distance on the ground and h the height above the target: from (0, 2, 0) to (3, 0,
    // 4), d is 5 and h is 2.
    const float d = std::hypot(targetPos.x - here.x, targetPos.z - here.z);
    const float h = here.y - targetPos.y;
    const GrenadeLob lob = LobFor(d, h, Physics::gravity.y, _rb ? _rb->mass() : 1.0f);
    transform().Rotate(Vector3::right, kLobPitch, Space::Self);
    // Without a sound lob (no gravity, no flight time) the grenade is only let go: no unbounded impulse.
    throwForce = lob.valid ? lob.impulse : 0.0f;
    if (_rb && lob.valid) _rb->AddForce(transform().forward() * throwForce, ForceMode::Impulse);
    Invoke("DetonateGrenade", timeTilExplode);
}

void CS_Grenade::DetonateGrenade() {
    if (!explosion.empty()) Instantiate(explosion, transform().position(), transform().rotation());
    GameObject::Destroy(gameObject());
}

void CS_Grenade::OnDestroy() {
    // A grenade destroyed before its fuse ends must not leave a pending call.
    CancelInvoke("DetonateGrenade");
}

}  // namespace CoverStrike
