/*
 * Turns the physics library's contact points into enter, stay and exit callbacks. Collect gathers
 * the step's touching points as sorted records; Dispatch then has MatchPairs compare them with the
 * pairs remembered from the previous step and delivers the resulting events one by one, to
 * behaviours on both sides. Colliders that leave in between go through ColliderLeft, which queues
 * exits that are flushed after each event or by DeliverPendingExits. Collect must come before
 * Dispatch, since events refer to records by index.
 */
#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Solid colliders count as touching a little before they meet, so a resting contact does not flicker;
// triggers report true overlaps only.
constexpr float kContactOffset = 0.01f;

// Activity is checked once, on entry. The loop goes by index and rereads the size because a
// callback may add components, which could invalidate iterators; each behaviour's token is checked
// just before its call.
template <class F>
void VisitBehaviours(GameObject& object, F&& call) {
    if (!object.activeInHierarchy()) return;
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->Token()->alive) call(*behaviour);
    }
}

// Every behaviour on the collider's object, then on its body's object when that is another one.
template <class F>
void VisitReceivers(Collider& self, Rigidbody* body, F&& call) {
    GameObject& own = self.gameObject();
    VisitBehaviours(own, call);
    if (body && &body->gameObject() != &own) VisitBehaviours(body->gameObject(), call);
}

Vector3 VelocityBefore(Rigidbody* body) {
    return body ? physics::FromBt(body->Core().velocityBefore) : Vector3::zero;
}

}  // namespace

// Orders by lower id, then higher id, then arrival, so the points of one pair end up side by side,
// as MatchPairs requires.
bool ContactEvents::Before(const Record& x, const Record& y) {
    if (x.first != y.first) return x.first < y.first;
    return x.second != y.second ? x.second < y.second : x.order < y.order;
}

void ContactEvents::Collect(btDispatcher& dispatcher, const PhysicsWorld& world) {
    records.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = PhysicsWorld::ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = PhysicsWorld::ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b || !a->Core().registered || !b->Core().registered) continue;
            // At a distance of 0.005 two solids count as touching, but a pair with a trigger does
            // not.
            const float limit = a->isTrigger() || b->isTrigger() ? 0.0f : kContactOffset;
            // A pair filtered out after it met keeps a stale manifold; the rules are checked again here.
            if (point.getDistance() > limit || !world.CanTouch(*a, *b)) continue;
            Record record;
            record.a = a;
            record.b = b;
            record.normal = physics::FromBt(point.m_normalWorldOnB);
            record.point =
                physics::FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            record.separation = point.getDistance();
            record.impulse = point.getAppliedImpulse();
            // The lower id becomes a, so a pair gets the same key whichever way round the library
            // reports it: ids 9 and 4 become first 4, second 9. The normal is turned as well, to
            // keep pointing from b towards a.
            if (a->GetInstanceID() > b->GetInstanceID()) {
                std::swap(record.a, record.b);
                record.normal = -record.normal;
            }
            record.first = record.a->GetInstanceID();
            record.second = record.b->GetInstanceID();
            record.order = static_cast<int>(records.size());
            records.push_back(record);
        }
    }
    // Ties keep the library's point order; std::sort needs no scratch memory, unlike a stable sort.
    std::sort(records.begin(), records.end(), Before);
}

void ContactEvents::Dispatch() {
    MatchPairs();
    dispatching = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event event = events[i];
        if (event.kind != Kind::Exit) {
            Pair& pair = pairs[event.pair];
            if (!pair.alive) continue;
            // Marked before the callbacks run, so that if one of them removes a collider of this
            // pair, ColliderLeft sees an entered pair and queues its exit.
            pair.entered = true;
        }
        Deliver(event);
        FlushExits();
    }
    dispatching = false;
    // Dead pairs are kept until here because events refer to pairs by index, and erasing sooner
    // would shift them.
    std::erase_if(pairs, [](const Pair& pair) { return !pair.alive; });
}

// With entered pairs (1,2) and (3,4) and records for (1,2) and (1,5), this yields Stay for (1,2),
// Enter for (1,5) and Exit for (3,4). Lost pairs are not copied to nextPairs, which comes out
// sorted for the next step.
void ContactEvents::MatchPairs() {
    // A merge of the previous pairs with this step's records, both sorted by collider pair.
    events.clear();
    nextPairs.clear();
    std::size_t old = 0;
    std::size_t next = 0;
    // True when the next old pair has no record: the records are used up, or its key sorts before
    // theirs. Equal keys give false, and the pair is then handled as kept.
    auto lostFirst = [&] {
        if (next == records.size()) return true;
        if (old == pairs.size()) return false;
        const Pair& p = pairs[old];
        const Record& r = records[next];
        return p.first != r.first ? p.first < r.first : p.second < r.second;
    };
    while (old < pairs.size() || next < records.size()) {
        if (lostFirst()) {
            const Pair& lost = pairs[old++];
            if (lost.alive && lost.entered)
                events.push_back({Kind::Exit, lost.a, lost.b, lost.a->Core().body, lost.b->Core().body,
                                  lost.trigger, -1, 0, 0});
            continue;
        }
        const Record& head = records[next];
        std::size_t end = next;
        while (end < records.size() && records[end].first == head.first && records[end].second == head.second)
            ++end;
        const bool kept =
            old < pairs.size() && pairs[old].first == head.first && pairs[old].second == head.second;
        const bool entered = kept && pairs[old].entered;
        if (kept) ++old;
        // The trigger flag is stored with the pair, so an exit goes to the same kind of callback
        // as the pair's last step, even if a collider has changed role since.
        nextPairs.push_back({head.first, head.second, head.a, head.b,
                             head.a->isTrigger() || head.b->isTrigger(), entered, true});
        events.push_back({entered ? Kind::Stay : Kind::Enter, head.a, head.b, head.a->Core().body,
                          head.b->Core().body, nextPairs.back().trigger,
                          static_cast<int>(nextPairs.size()) - 1, static_cast<int>(next),
                          static_cast<int>(end - next)});
        next = end;
    }
    pairs.swap(nextPairs);
}

// Bodies are copied into the exit now, as it may be delivered after the collider has left.
void ContactEvents::ColliderLeft(Collider& collider) {
    for (Pair& pair : pairs) {
        if (!pair.alive || (pair.a != &collider && pair.b != &collider)) continue;
        if (pair.entered)
            exits.push_back({Kind::Exit, pair.a, pair.b, pair.a->Core().body, pair.b->Core().body,
                             pair.trigger, -1, 0, 0});
        pair.alive = false;
    }
    if (!dispatching) std::erase_if(pairs, [](const Pair& pair) { return !pair.alive; });
}

void ContactEvents::DeliverPendingExits() {
    if (!dispatching) FlushExits();
}

void ContactEvents::FlushExits() {
    // A callback that leads back here returns at once; the outer loop rereads the size and reaches
    // the new exits.
    if (flushing) return;
    flushing = true;
    // Exits may cause more exits; they join the end of the queue.
    for (std::size_t i = 0; i < exits.size(); ++i) {
        const Event event = exits[i];
        Deliver(event);
    }
    exits.clear();
    flushing = false;
}

void ContactEvents::Clear() {
    records.clear();
    pairs.clear();
    exits.clear();
}

void ContactEvents::Deliver(const Event& event) {
    if (event.trigger) {
        DeliverTrigger(event.kind, *event.a, event.bodyA, *event.b);
        DeliverTrigger(event.kind, *event.b, event.bodyB, *event.a);
        return;
    }
    DeliverCollision(event.kind, *event.a, event.bodyA, *event.b, event.bodyB, event.begin, event.count,
                     false);
    DeliverCollision(event.kind, *event.b, event.bodyB, *event.a, event.bodyA, event.begin, event.count,
                     true);
}

void ContactEvents::DeliverTrigger(Kind kind, Collider& self, Rigidbody* selfBody, Collider& other) {
    VisitReceivers(self, selfBody, [&](Behaviour& receiver) {
        switch (kind) {
            case Kind::Enter:
                GuardedCall(receiver, "OnTriggerEnter", [&] { receiver.OnTriggerEnter(other); });
                break;
            case Kind::Stay:
                GuardedCall(receiver, "OnTriggerStay", [&] { receiver.OnTriggerStay(other); });
                break;
            case Kind::Exit:
                GuardedCall(receiver, "OnTriggerExit", [&] { receiver.OnTriggerExit(other); });
                break;
        }
    });
}

void ContactEvents::DeliverCollision(Kind kind, Collider& self, Rigidbody* selfBody, Collider& other,
                                     Rigidbody* otherBody, int begin, int count, bool flip) {
    // Records hold normals pointing from b towards a; the b side sees them turned round.
    points.clear();
    // Each side sums its own view: an impulse of 5 along a normal of (0, 1, 0) gives a (0, 5, 0)
    // and b (0, -5, 0). An exit comes with count 0 and so without points.
    Vector3 impulse;
    for (int i = begin; i < begin + count; ++i) {
        const Record& record = records[static_cast<std::size_t>(i)];
        const Vector3 normal = flip ? -record.normal : record.normal;
        points.push_back({record.point, normal, &self, &other, record.separation});
        impulse += normal * record.impulse;
    }
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = otherBody;
    // A body falling at (0, -3, 0) onto a static floor is told (0, 3, 0), as a missing body counts
    // as zero velocity.
    collision.relativeVelocity = VelocityBefore(otherBody) - VelocityBefore(selfBody);
    collision.impulse = impulse;
    collision.contacts = std::span<const ContactPoint>(points.data(), points.size());
    VisitReceivers(self, selfBody, [&](Behaviour& receiver) {
        switch (kind) {
            case Kind::Enter:
                GuardedCall(receiver, "OnCollisionEnter", [&] { receiver.OnCollisionEnter(collision); });
                break;
            case Kind::Stay:
                GuardedCall(receiver, "OnCollisionStay", [&] { receiver.OnCollisionStay(collision); });
                break;
            case Kind::Exit:
                GuardedCall(receiver, "OnCollisionExit", [&] { receiver.OnCollisionExit(collision); });
                break;
        }
    });
}
