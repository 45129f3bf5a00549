#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

class btDispatcher;
class Collider;
class PhysicsWorld;
class Rigidbody;

/// Turns the library's contact manifolds into trigger and collision callbacks. After each step the
/// touching collider pairs are compared with the previous step's: new pairs enter, kept pairs stay, lost
/// pairs exit. Pairs are delivered in a stable order (by the two colliders' creation order). A collider
/// that leaves the world (disabled, deactivated, destroyed, turned into a trigger) ends its pairs at once
/// with exits; inside a delivery pass those exits follow the callback that caused them.
class ContactEvents {
public:
    /// Reads the touching pairs of the step from the library's manifolds.
    void Collect(btDispatcher& dispatcher, const PhysicsWorld& world);
    /// Delivers the enters, stays and exits of the step.
    void Dispatch();
    /// Ends every pair of a collider that leaves, queueing their exits; call before it is taken out.
    void ColliderLeft(Collider& collider);
    /// Delivers the queued exits now, unless a delivery pass is running (it delivers them itself).
    void DeliverPendingExits();
    /// Forgets every pair without callbacks.
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    struct Record {
        std::int64_t first = 0;
        std::int64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vector3 point;
        Vector3 normal;
        float separation = 0.0f;
        float impulse = 0.0f;
        int order = 0;
    };
    struct Pair {
        std::int64_t first = 0;
        std::int64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool entered = false;
        bool alive = true;
    };
    struct Event {
        Kind kind = Kind::Enter;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        bool trigger = false;
        int pair = -1;
        int begin = 0;
        int count = 0;
    };

    void MatchPairs();
    void Deliver(const Event& event);
    void DeliverTrigger(Kind kind, Collider& self, Rigidbody* selfBody, Collider& other);
    void DeliverCollision(Kind kind, Collider& self, Rigidbody* selfBody, Collider& other,
                          Rigidbody* otherBody, int begin, int count, bool flip);
    void FlushExits();
    static bool Before(const Record& x, const Record& y);

    std::vector<Record> records;
    std::vector<Pair> pairs;
    std::vector<Pair> nextPairs;
    std::vector<Event> events;
    std::vector<Event> exits;
    std::vector<ContactPoint> points;
    bool dispatching = false;
    bool flushing = false;
};
