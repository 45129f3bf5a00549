/*
 * Carries a grenade from hanging weightless in the hand to its explosion. SetTarget aims, switches
 * gravity on and calls Go, which pushes the body and starts two timers: the fuse, and the delay
 * after which a collision may warn soldiers. DropGrenade is the other way out of the hand and
 * starts the fuse alone. The timers call back by name through the message table.
 */
#include "ai/grenades/GrenadeScript.h"

#include <cmath>

#include "ai/core/ControllerScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/SquadFire.h"
#include "ai/senses/TargetScript.h"
#include "foundation/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kThrowPitch = 45.0f;
constexpr float kDiagonal = 1.414f;
constexpr float kLaterCoverCallOdds = 0.42f;
constexpr float kFlyByDelay = 0.3f;
constexpr const char* kFlyByKey = "GrenadeCutScene";
// Shorter flights than this are no arc at all.
constexpr float kShortestFlight = 1e-4f;
}  // namespace

// The names given to Invoke below must match these entries, or the fuse and the warning delay have
// no method to call.
const MessageTable& GrenadeScript::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("SetTarget", &GrenadeScript::SetTarget),
         MessageEntry::Of("DropGrenade", &GrenadeScript::DropGrenade),
         MessageEntry::Of("Go", &GrenadeScript::Go), MessageEntry::Of("Warn", &GrenadeScript::Warn),
         MessageEntry::Of("DetonateGrenade", &GrenadeScript::DetonateGrenade),
         MessageEntry::Of("CanBeWarned", &GrenadeScript::CanBeWarned)});
    return table;
}

void GrenadeScript::Awake() {
    if (SquadFire::InCampaignScene()) CallForCover();
    if (!myRigidBody) myRigidBody = GetComponent<Rigidbody>();
    // The grenade hangs in the hand until it is thrown.
    if (Rigidbody* body = myRigidBody.get()) body->SetUseGravity(false);
    if (PlayerPrefs::GetInt(kFlyByKey) == 1) StartCoroutine("EnableCamera", EnableCamera());
}

void GrenadeScript::CallForCover() {
    SquadFire::TrackLevel();
    // The first grenade calls without a roll, as || stops there; a later one calls when its roll
    // is above 0.42, so 0.5 calls and 0.3 stays silent.
    const bool call = SquadFire::isFirstNade || Random::value() > kLaterCoverCallOdds;
    if (!call) return;
    SquadFire::isFirstNade = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayNadeTakeCover();
}

// The flag is cleared before the first wait, so another grenade waking during the 0.3 seconds
// reads 0 and starts no second fly-by.
Routine GrenadeScript::EnableCamera() {
    // The fly-by plays once per install.
    PlayerPrefs::SetInt(kFlyByKey, 0);
    if (Renderer* line = trail.get()) line->SetEnabled(false);
    co_await WaitForSeconds(kFlyByDelay);
    if (Renderer* line = trail.get()) line->SetEnabled(true);
    // Play stops only when a fly-by took the grenade: it is what starts play again.
    if (GunHooks::startGrenadeCutScene && GunHooks::startGrenadeCutScene(gameObject()))
        Time::timeScale = 0.0f;
}

void GrenadeScript::SetTarget(const Vector3& t) {
    target = t;
    transform().LookAt(t);
    if (Rigidbody* body = myRigidBody.get()) body->SetUseGravity(true);
    hasTarget = true;
    Go();
}

float GrenadeScript::LaunchSpeed(float horizontal, float drop, float gravityY) {
    if (gravityY == 0.0f) return 0.0f;
    const float flight = std::sqrt(std::fabs((-drop - horizontal) / (-0.5f * gravityY)));
    if (!(flight > kShortestFlight)) return 0.0f;
    return horizontal / flight * kDiagonal;
}

void GrenadeScript::Go() {
    float speed = 0.0f;
    if (hasTarget) {
        const Vector3 from = transform().position();
        const float horizontal = Vector3(target.x - from.x, 0.0f, target.z - from.z).magnitude();
        speed = LaunchSpeed(horizontal, from.y - target.y, Physics::gravity.y);
    }
    transform().Rotate(Vector3(-kThrowPitch, 0.0f, 0.0f));
    // An impulse is divided by the mass, so multiplying by it here makes light and heavy grenades
    // leave at the same speed.
    if (Rigidbody* body = myRigidBody.get())
        body->AddForce(transform().forward() * (speed * body->mass()), ForceMode::Impulse);
    StartFuse();
    Invoke("CanBeWarned", timeUntilWarningCanBeGiven);
}

void GrenadeScript::StartFuse() {
    // A grenade dropped after its throw keeps one fuse.
    CancelInvoke("DetonateGrenade");
    // A restart gives the full time again: thrown at 0 s and dropped at 1 s, a 3-second fuse ends
    // at 4 s.
    Invoke("DetonateGrenade", timeTilExplode);
}

void GrenadeScript::DropGrenade() {
    if (Rigidbody* body = myRigidBody.get()) body->SetUseGravity(true);
    transform().SetParent(nullptr, true);
    StartFuse();
}

void GrenadeScript::OnCollisionEnter(const Collision&) {
    if (canBeWarnedYet) Warn();
}

void GrenadeScript::Warn() {
    if (warned) return;
    warned = true;
    // Squared to match sqrMagnitude below, 7 becoming 49; the warned flag, set first, keeps a
    // second call from squaring it again.
    warningRadius *= warningRadius;
    ControllerScript* controller = ControllerScript::currentController.get();
    if (!controller) return;
    const Vector3 here = transform().position();
    for (const Target& t : controller->GetCurrentTargets()) {
        Transform* body = t.transform.get();
        TargetScript* senses = t.targetScript.get();
        if (!body || !senses) continue;
        if ((body->position() - here).sqrMagnitude() >= warningRadius) continue;
        // The line ends inside the grenade: its own collider does not hide it.
        if (Physics::Linecast(body->position(), here, lineHit, layerMask) && lineHit.collider &&
            !lineHit.collider->transform().IsChildOf(transform()))
            continue;
        senses->WarnOfGrenade(transform(), runAwayBuffer + warningRadius);
    }
}

void GrenadeScript::DetonateGrenade() {
    // An empty name means no explosion, but the grenade is still removed.
    if (!explosion.empty()) Instantiate(explosion, transform().position(), transform().rotation());
    Destroy(gameObject());
}

}  // namespace CombatAI
