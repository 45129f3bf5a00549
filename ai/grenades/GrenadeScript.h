#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

struct Collision;
class Renderer;
class Rigidbody;

namespace CombatAI {

/// A soldier's grenade: hangs in the thrower's hand until thrown on a 45-degree arc at its target (or
/// dropped), warns the soldiers near where it lands so they can run, and bursts into its explosion when the
/// fuse has burnt.
class GrenadeScript : public Behaviour {
public:
    /// Seconds of fuse from the throw (or the drop).
    float timeTilExplode = 3.0f;
    /// The explosion template made where the grenade bursts.
    std::string explosion;
    /// Where the grenade is meant to land.
    Vector3 target;
    /// Soldiers nearer than this hear the warning (squared when the warning is given).
    float warningRadius = 7.0f;
    /// Seconds after the throw before a landing warns anyone.
    float timeUntilWarningCanBeGiven = 1.0f;
    bool hasTarget = false;
    /// What hides a soldier from the grenade.
    int layerMask = Physics::DefaultRaycastLayers;
    bool warned = false;
    bool canBeWarnedYet = false;
    Ref<Rigidbody> myRigidBody;
    /// Added to the warned soldiers' run.
    float runAwayBuffer = 3.0f;
    /// The grenade's trail, hidden while the fly-by takes over.
    Ref<Renderer> trail;

    const MessageTable& Messages() const override;
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// Aims at `t` and throws.
    void SetTarget(const Vector3& t);
    /// Lets go without a throw (the thrower was interrupted).
    void DropGrenade();
    /// The launch: the impulse that carries the grenade to its target on a 45-degree arc, then the fuse.
    void Go();
    /// Warns every soldier near the grenade that can see it (once per grenade).
    void Warn();
    void DetonateGrenade();

    /// The launch speed (m/s) of a 45-degree throw over `horizontal` metres to a point `drop` metres below
    /// the start, under `gravityY`; 0 when no such arc exists (no gravity, or a target straight up the
    /// 45-degree line), so the grenade is never flung with an endless push.
    static float LaunchSpeed(float horizontal, float drop, float gravityY);

private:
    void CanBeWarned() { canBeWarnedYet = true; }
    void CallForCover();
    void StartFuse();
    Routine EnableCamera();
    RaycastHit lineHit;
};

}  // namespace CombatAI
