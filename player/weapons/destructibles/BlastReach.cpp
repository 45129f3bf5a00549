/*
 * Carries out one blast in phases: find colliders in the sphere, drop those too weakly hit or
 * shielded, group the rest by owner, damage each owner, then push the bodies. All line-of-sight
 * tests finish before any damage is dealt, so an object destroyed by this blast still shields what
 * stood behind it. The buffers are members, so a BlastReach must not start a second Run while one
 * is going on.
 */
#include "player/weapons/destructibles/BlastReach.h"

#include <algorithm>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPSPlayer.h"
#include "player/weapons/destructibles/BlastHooks.h"
#include "player/weapons/hits/AppleFall.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/CS_HitBox.h"
#include "player/weapons/hits/CharacterDamage.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "player/weapons/hits/LocationDamage.h"
#include "player/weapons/hits/MineExplosion.h"

namespace {
constexpr int kWorldLayer = 0;
constexpr int kPlayerLayer = 11;
constexpr int kKitCharactersLayer = 13;
constexpr float kUpwardModifier = 3.0f;
constexpr float kLeastDamage = 1.0f;
constexpr float kOnTheCentre = 1e-5f;

bool OwnCollider(const Collider& collider, const Transform* source) {
    return source && (&collider.transform() == source || collider.transform().IsChildOf(*source));
}

// The blast's damage goes to the part as it is: a head is no head to a blast.
class PlainFactor {
public:
    // For the life of this object the part's multiplier is 1: a part with 4 takes 50 damage as 50,
    // not 200, and has its 4 back afterwards.
    explicit PlainFactor(CombatAI::HitBox& box) : box(&box), saved(box.damageMultiplyer) {
        box.damageMultiplyer = 1.0f;
    }
    ~PlainFactor() {
        // The damage in between may have destroyed the part, so the Ref is tested before writing
        // the old value back.
        if (CombatAI::HitBox* part = box.get()) part->damageMultiplyer = saved;
    }
    // A copy would write the saved value back a second time, so copying is ruled out.
    PlainFactor(const PlainFactor&) = delete;
    PlainFactor& operator=(const PlainFactor&) = delete;

private:
    Ref<CombatAI::HitBox> box;
    float saved;
};

bool Alive(const CombatAI::HealthScript& health) {
    return !health.dead && health.health > 0.0f;
}

void CountBlastKill(bool barrel) {
    // Without a GameManager the objective is not counted, but Run still includes the kill in its
    // result.
    if (GameManager* level = GameManager::Instance.get())
        ++level->objectiveStats[barrel ? GameManager::isBarrelExplosion : GameManager::isGrenadeKill];
}

// Yields one pointer that the parts of a character have in common, so that they fall into one
// group: the ai if there is one, else the CharacterDamage itself, else the root transform.
const void* KitCharacterOf(GameObject& object) {
    if (auto* character = object.GetComponent<CharacterDamage>())
        return character->ai ? static_cast<const void*>(character->ai.get()) : character;
    if (auto* part = object.GetComponent<LocationDamage>(); part && part->ai) return part->ai.get();
    return &object.transform().root();
}

template <class T>
void WearDown(GameObject& object, float damage) {
    if (T* receiver = object.GetComponent<T>()) receiver->ApplyDamage(damage);
}
}  // namespace

// With damage 200 and radius 7, a distance of 3.5 gives 100, and 7 or more gives 0. The radius
// test keeps the division from meeting zero; without fall-off neither radius nor distance matters.
float BlastReach::DamageAt(const BlastShape& shape, float distance) {
    if (!shape.falloff) return shape.damage;
    if (shape.radius <= 0.0f) return 0.0f;
    return shape.damage * std::clamp(1.0f - distance / shape.radius, 0.0f, 1.0f);
}

int BlastReach::Run(const BlastShape& shape) {
    targets.clear();
    bodies.clear();
    Physics::OverlapSphere(shape.centre, shape.radius, inRange, shape.blastMask,
                           QueryTriggerInteraction::Ignore);
    RaycastHit hit;
    for (Collider* collider : inRange) {
        if (!collider || OwnCollider(*collider, shape.source)) continue;
        // The distance goes to the transform's position, not to the nearest surface. A large
        // collider can touch the sphere and still get 0 because its origin lies outside.
        const float damage =
            DamageAt(shape, Vector3::Distance(shape.centre, collider->transform().position()));
        // The cheap damage test comes before the ray cast. For 200 damage over radius 7 it drops
        // everything beyond about 6.97.
        if (damage < kLeastDamage || !Reached(shape, *collider, hit)) continue;
        Collect(shape, *collider, damage, hit);
        Rigidbody* body = collider->attachedRigidbody();
        // Several colliders can belong to one body, which must be pushed only once. A body is
        // noted even when Collect finds nothing on the collider to hurt.
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.emplace_back(body);
    }
    int kills = 0;
    for (const Target& target : targets)
        if (Apply(shape, target)) {
            CountBlastKill(shape.barrel);
            ++kills;
        }
    // Pushing comes last, so bodies removed by the damage are already gone and are skipped.
    Push(shape);
    return kills;
}

// A collider is reached only if it is the first thing the cast strikes. The hit is handed on
// because a soldier's damage call takes it.
bool BlastReach::Reached(const BlastShape& shape, Collider& collider, RaycastHit& hit) {
    const Vector3 to = collider.transform().position();
    const Vector3 line = to - shape.centre;
    const float length = line.magnitude();
    // With no length there is no direction to cast along and the division below would fail, so a
    // hit at the centre is made up.
    if (length < kOnTheCentre) {
        hit = RaycastHit{};
        hit.collider = &collider;
        hit.point = shape.centre;
        return true;
    }
    const bool struck = shape.rayFromCentre ? Physics::Raycast(shape.centre, line / length, hit,
                                                               2.0f * shape.radius, Physics::AllLayers)
                                            : Physics::Linecast(shape.centre, to, hit, shape.blastMask);
    return struck && hit.collider == &collider;
}

void BlastReach::Collect(const BlastShape& shape, Collider& collider, float damage, const RaycastHit& hit) {
    GameObject& object = collider.gameObject();
    // The layer picks the branch: characters and the player return early, so they are not also
    // tested as props or hit boxes.
    switch (object.layer) {
        case kKitCharactersLayer:
            if (object.GetComponent<CharacterDamage>() || object.GetComponent<LocationDamage>())
                Keep(Kind::KitCharacter, KitCharacterOf(object), collider, collider, damage, hit);
            return;
        case kPlayerLayer:
            // The player found in the parents is both owner and receiver, so several colliders on
            // one player give a single entry.
            if (FPSPlayer* player = object.GetComponentInParent<FPSPlayer>())
                Keep(Kind::Player, player, *player, collider, damage, hit);
            return;
        case kWorldLayer:
            break;
        default:
            if (!shape.worldObjectsOnAnyLayer) return;
            break;
    }
    if (object.GetComponent<BreakableObject>() || object.GetComponent<AppleFall>() ||
        object.GetComponent<ExplosiveObject>() || object.GetComponent<MineExplosion>())
        Keep(Kind::WorldObject, &object, collider, collider, damage, hit);
    // Hit boxes need layer 0 even when world objects are accepted on any layer. This is a separate
    // test from the one above, so a prop that also carries a hit box gets two entries of different
    // kinds.
    if (!shape.hurtsHitBoxes || object.layer != kWorldLayer || object.GetComponent<MineExplosion>()) return;
    if (auto* part = object.GetComponent<CS_HitBox>()) {
        const void* enemy = BlastHooks::coverEnemyOf ? BlastHooks::coverEnemyOf(*part) : nullptr;
        Keep(Kind::CoverEnemy, enemy ? enemy : part, *part, collider, damage, hit);
    } else if (auto* box = object.GetComponent<CombatAI::HitBox>(); box && box->myScript) {
        // The owner is the health script, not the box, so all boxes that share it count as one
        // soldier.
        Keep(Kind::Soldier, box->myScript.get(), *box, collider, damage, hit);
    }
}

// One entry per owner: the nearest reached collider's, which the fall-off makes the strongest.
void BlastReach::Keep(Kind kind, const void* owner, Behaviour& receiver, Collider& collider, float damage,
                      const RaycastHit& hit) {
    for (Target& target : targets) {
        if (target.kind != kind || target.owner != owner) continue;
        // If an owner's colliders arrive with 60, 90 and 70, the entry goes from 60 to 90 and
        // stays there. On a tie, as when fall-off is off, the first one is kept.
        if (damage > target.damage) target = Target{kind, owner, &receiver, &collider, damage, hit};
        return;
    }
    targets.push_back(Target{kind, owner, &receiver, &collider, damage, hit});
}

bool BlastReach::Apply(const BlastShape& shape, const Target& target) {
    // Damage to an earlier target may have destroyed this one, so the receiver is looked up again
    // here.
    Behaviour* receiver = target.receiver.get();
    if (!receiver) return false;
    const int mode = LevelSelectionNew::modeSelection;
    switch (target.kind) {
        case Kind::Player:
            static_cast<FPSPlayer*>(receiver)->ApplyDamage(target.damage);
            return false;
        case Kind::KitCharacter: {
            GameObject& object = receiver->gameObject();
            if (auto* character = object.GetComponent<CharacterDamage>())
                character->ApplyDamage(target.damage, Vector3::zero, shape.centre, shape.source, false, true,
                                       nullptr, 0.0f);
            if (auto* part = object.GetComponent<LocationDamage>())
                part->ApplyDamage(target.damage, Vector3::zero, shape.centre, shape.source, false, true);
            return false;
        }
        case Kind::WorldObject: {
            // Each call may destroy the object, so the Ref is tested again before the next
            // component is looked for.
            Ref<GameObject> object = &receiver->gameObject();
            WearDown<BreakableObject>(*object, target.damage);
            if (object) WearDown<AppleFall>(*object, target.damage);
            if (object) WearDown<ExplosiveObject>(*object, target.damage);
            if (object) WearDown<MineExplosion>(*object, target.damage);
            return false;
        }
        case Kind::Soldier: {
            auto& box = *static_cast<CombatAI::HitBox*>(receiver);
            // Held separately from the box, so that the health can still be read after the damage
            // even if the box is gone.
            Ref<CombatAI::HealthScript> health = box.myScript;
            if (!health) return false;
            const bool wasAlive = Alive(*health);
            const bool match = MultiPlayerManager::Instance != nullptr;
            {
                // The inner block ends the plain multiplier right after the damage, before the
                // result is judged.
                PlainFactor plain(box);
                if (match)
                    box.Damage(target.damage);
                else
                    box.Damage(target.damage, target.hit);
            }
            // Health of 40 before and 0 after is a kill; 0 before is not, so a body already dead
            // adds nothing. Kills in a match or outside Assault are left out.
            return wasAlive && health && !Alive(*health) && !match && mode == LevelSelectionNew::ASSAULT;
        }
        case Kind::CoverEnemy: {
            auto& part = *static_cast<CS_HitBox*>(receiver);
            const bool known = BlastHooks::coverEnemyHealth != nullptr;
            const bool wasAlive = known && BlastHooks::coverEnemyHealth(part) > 0.0f;
            Ref<CS_HitBox> kept = &part;
            part.Damage(target.damage);
            // If no health hook is set, wasAlive is false and the expression stops before it would
            // call an empty function. A part destroyed by the damage can no longer be asked, so it
            // gives no kill.
            return wasAlive && kept && BlastHooks::coverEnemyHealth(part) <= 0.0f &&
                   mode == LevelSelectionNew::COVERSTRIKE;
        }
    }
    return false;
}

void BlastReach::Push(const BlastShape& shape) {
    // The force grows with the mass, so bodies at the same distance gain the same speed: with
    // blastForce 15, mass 2 gets 30 and mass 10 gets 150.
    for (const Ref<Rigidbody>& ref : bodies)
        if (Rigidbody* body = ref.get())
            body->AddExplosionForce(shape.blastForce * body->mass(), shape.centre, shape.radius,
                                    kUpwardModifier, ForceMode::Impulse);
    bodies.clear();
}
