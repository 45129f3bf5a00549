#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Behaviour;
class Collider;
class Rigidbody;
class Transform;

/// How far one blast reaches and what it does there.
struct BlastShape {
    Vector3 centre;
    float radius = 7.0f;
    float damage = 200.0f;
    /// Damage falls off with the distance to each collider (a barrel); off, every target takes it all
    /// (a mine).
    bool falloff = true;
    /// The layers the blast looks for.
    int blastMask = 0;
    /// Line of sight: with `rayFromCentre` a ray from the centre toward the collider, 2 × radius long, on
    /// every layer; otherwise a line cast from the centre to the collider on `blastMask`.
    bool rayFromCentre = true;
    /// The enemy soldiers' and the cover mode's hit boxes are hurt too (not by a mine).
    bool hurtsHitBoxes = true;
    /// Destructibles are hurt on any layer (a mine), not only on the props' layer 0.
    bool worldObjectsOnAnyLayer = false;
    /// Explosion push of a reached body: this × its mass as an impulse, upward modifier 3.
    float blastForce = 15.0f;
    /// What exploded: its own colliders are not targets, and kit characters learn who hurt them.
    Transform* source = nullptr;
    /// A kill this blast makes counts as a barrel's (else as a grenade's).
    bool barrel = false;
};

/// One blast's pass over what lies around it. The colliders it reaches are grouped by what owns them,
/// so each soldier, cover enemy, kit character, player and world object is hurt once, by the fall-off
/// of its nearest reached collider, and a kill counts once, only when the blast itself ended a life. The
/// buffers are kept between blasts.
class BlastReach {
public:
    /// Runs the blast; the answer is the number of kills it counted toward the level's objectives.
    int Run(const BlastShape& shape);

    /// The damage at `distance` from the centre (0 beyond the radius).
    static float DamageAt(const BlastShape& shape, float distance);

private:
    enum class Kind { Player, KitCharacter, WorldObject, Soldier, CoverEnemy };
    struct Target {
        Kind kind = Kind::WorldObject;
        const void* owner = nullptr;
        Ref<Behaviour> receiver;
        Ref<Collider> collider;
        float damage = 0.0f;
        RaycastHit hit;
    };

    bool Reached(const BlastShape& shape, Collider& collider, RaycastHit& hit);
    void Collect(const BlastShape& shape, Collider& collider, float damage, const RaycastHit& hit);
    void Keep(Kind kind, const void* owner, Behaviour& receiver, Collider& collider, float damage,
              const RaycastHit& hit);
    bool Apply(const BlastShape& shape, const Target& target);
    void Push(const BlastShape& shape);

    std::vector<Collider*> inRange;
    std::vector<Target> targets;
    std::vector<Ref<Rigidbody>> bodies;
};
