/*
 * Owns the one physics world of the running engine: its creation, scene reloads and teardown, and
 * the rules for which colliders may touch. Bullet's filter and contact hooks are global, so they
 * reach the current world through activeWorld, which BuildLibrary sets and TearDownLibrary clears.
 * PairFilter judges whole objects in the broad phase, ChildPairAllowed judges the children of
 * compounds, and both end in CanTouch, which combines layers with the ignored pairs. Colliders,
 * bodies and joints are held by plain pointer and outlive the library world, so they must be taken
 * out of it before it is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace {

// The library's filter hooks are plain functions; they ask the world that runs now.
PhysicsWorld* activeWorld = nullptr;

std::unique_ptr<PhysicsWorld>& Holder() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// The comma expression calls Register while statics are initialised; the stored true only gives
// the call a variable to initialise.
const bool kResetRegistered = (StaticReset::Register("Physics", [] { Physics::Reset(); }), true);

// What a library object stands for, for the pair rules.
struct Side {
    // Stays null for a body's object, which may carry several colliders.
    Collider* collider = nullptr;
    // For a collider's own object, the body recorded in its core; null when it has none.
    Rigidbody* body = nullptr;
    bool trigger = false;
    // Set only for a body's own object, and only while the body isn't kinematic.
    bool dynamic = false;
};

// The user index tells which type the user pointer has, so it must be tested before the cast. Any
// other index yields an empty Side, which PairFilter rejects.
Side Describe(const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == static_cast<int>(physics::ObjectKind::Body)) {
        side.body = static_cast<Rigidbody*>(object->getUserPointer());
        side.dynamic = side.body && !side.body->isKinematic();
    } else if (object->getUserIndex() == static_cast<int>(physics::ObjectKind::Collider)) {
        side.collider = static_cast<Collider*>(object->getUserPointer());
        side.body = side.collider->Core().body;
        side.trigger = side.collider->isTrigger();
    }
    return side;
}

// Which pairs the library should even consider. Solid pairs need a dynamic body; a trigger needs a body
// (kinematic will do) on either side; nothing touches its own body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Side a = Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Side b = Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a.collider && !a.body) return false;
        if (!b.collider && !b.body) return false;
        if (a.body && a.body == b.body) return false;
        // For example, a kinematic body against a static solid is dropped, while the same body
        // against a static trigger is kept.
        if (a.trigger || b.trigger) {
            if (!a.body && !b.body) return false;
        } else if (!a.dynamic && !b.dynamic) {
            return false;
        }
        // Only two single-collider objects can be settled here. A body's compound may mix layers,
        // so its pair passes and ChildPairAllowed decides child by child.
        if (a.collider && b.collider && activeWorld) return activeWorld->CanTouch(*a.collider, *b.collider);
        return true;
    }
};

Collider* ShapeCollider(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// Children of a body's compound each carry their own layer and ignore rules.
bool ChildPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    Collider* a = ShapeCollider(shape0);
    Collider* b = ShapeCollider(shape1);
    // A shape that names no collider can't be judged by layer or ignore rule, so the pair is
    // allowed.
    return !(a && b && activeWorld) || activeWorld->CanTouch(*a, *b);
}

// The shape is asked first, because for a compound child the object stands for the whole body and
// only the child shape names the collider.
Collider* WrapperCollider(const btCollisionObjectWrapper* wrapper) {
    if (Collider* own = ShapeCollider(wrapper->getCollisionShape())) return own;
    const btCollisionObject* object = wrapper->getCollisionObject();
    if (object->getUserIndex() == static_cast<int>(physics::ObjectKind::Collider))
        return static_cast<Collider*>(object->getUserPointer());
    return nullptr;
}

// Each new contact point takes the friction and bounce of the two colliders' materials.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                  const btCollisionObjectWrapper* wrapper1, int, int) {
    Collider* a = WrapperCollider(wrapper0);
    Collider* b = WrapperCollider(wrapper1);
    if (!a || !b) return true;
    const PhysicMaterial& ma = a->material();
    const PhysicMaterial& mb = b->material();
    // Overwrites the values the library combined by its own rule before calling the hook.
    point.m_combinedFriction =
        PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

// Sorting the ids makes the key the same in either order: ids 7 and 3 both ways give (3 << 32) | 7
// = 12884901895.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    // Instance ids stay far below 2^32 in a run, so two of them pack into one key.
    auto low = static_cast<std::uint64_t>(std::min(a.GetInstanceID(), b.GetInstanceID()));
    auto high = static_cast<std::uint64_t>(std::max(a.GetInstanceID(), b.GetInstanceID()));
    return (low << 32) | (high & 0xffffffffu);
}

}  // namespace

// Member order matters: the world points to the members declared before it, so they are built
// earlier and destroyed later than it.
struct PhysicsWorld::Library {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

// The holder may still keep the world of an engine that has ended. The token is tested before the
// addresses, since a new engine could be allocated where the old one was.
PhysicsWorld* PhysicsWorld::Find() {
    PhysicsWorld* world = Holder().get();
    if (!world || world->engineAlive.expired() || !Engine::HasCurrent() ||
        &Engine::Current() != world->engine)
        return nullptr;
    return world;
}

PhysicsWorld* PhysicsWorld::Get() {
    if (PhysicsWorld* world = Find()) return world;
    if (!Engine::HasCurrent()) return nullptr;
    // Destroys a stale world first, so its destructor clears the global hooks before the new
    // constructor installs them.
    Holder().reset();
    Holder() = std::make_unique<PhysicsWorld>(Engine::Current());
    return Holder().get();
}

void PhysicsWorld::Discard() {
    Holder().reset();
}

PhysicsWorld::PhysicsWorld(Engine& running) : engine(&running) {
    (void)kResetRegistered;
    BuildLibrary();
    // The hooks hold the token: when the engine drops its hooks, it is gone.
    auto alive = std::make_shared<int>(0);
    // Only a weak reference is kept here; a shared one would keep the token alive after the engine
    // dropped its hooks.
    engineAlive = alive;
    stepHook = running.AddPhaseHook(FramePhase::PhysicsStep, [this, alive] { Step(Time::fixedDeltaTime); });
    loadListener = running.AddSceneLoadedListener([this, alive](const Scene&) { OnSceneLoaded(); });
}

PhysicsWorld::~PhysicsWorld() {
    // With the token expired, `engine` may dangle and must not be touched.
    if (!engineAlive.expired()) {
        engine->RemovePhaseHook(stepHook);
        engine->RemoveSceneLoadedListener(loadListener);
    }
    // Joints let go before the bodies they may link are removed.
    for (Joint* joint : joints)
        joint->Release(*this);
    while (!colliders.empty()) {
        Collider& collider = *colliders.back();
        Unplace(collider);
        // The collider outlives this world, so its core is marked as belonging to none.
        collider.Core().registered = false;
        collider.Core().slot = -1;
        colliders.pop_back();
    }
    for (Rigidbody* body : bodies) {
        dynamics->removeRigidBody(&body->Core().body);
        body->Core().registered = false;
        body->Core().slot = -1;
    }
    TearDownLibrary();
}

void PhysicsWorld::BuildLibrary() {
    library = std::make_unique<Library>();
    dynamics = &library->world;
    // Bullet then updates the bounding boxes of active objects only; code that moves an inactive
    // one has to refresh its box itself.
    dynamics->setForceUpdateAllAabbs(false);
    library->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&library->filter);
    // Recording the gravity and layer version used here keeps the next ApplyWorldSettings from
    // seeing them as a change.
    appliedGravity = Physics::gravity;
    dynamics->setGravity(physics::ToBt(appliedGravity));
    layerVersion = physics::LayerMatrixVersion();
    activeWorld = this;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    // Bullet calls this hook only when one object of the pair has the CF_CUSTOM_MATERIAL_CALLBACK
    // flag.
    gContactAddedCallback = &ContactAdded;
}

void PhysicsWorld::TearDownLibrary() {
    // Hooks that another world has since installed are left in place.
    if (activeWorld == this) {
        activeWorld = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
        gContactAddedCallback = nullptr;
    }
    // Step and SyncTransforms test this pointer and return early when it is null.
    dynamics = nullptr;
    library.reset();
}

void PhysicsWorld::OnSceneLoaded() {
    // A fresh library world, so a scene plays the same whatever ran before it; the objects that survived
    // the load keep their bodies, velocities and contacts.
    for (Joint* joint : joints)
        joint->Release(*this);
    // Broad-phase proxies belong to the old library, so objects leave it before it is destroyed.
    // Colliders without an object of their own in the world are skipped.
    for (Collider* collider : colliders)
        if (collider->Core().objectInWorld) dynamics->removeCollisionObject(&collider->Core().object);
    for (Rigidbody* body : bodies)
        dynamics->removeRigidBody(&body->Core().body);
    TearDownLibrary();
    BuildLibrary();
    for (Rigidbody* body : bodies) {
        // With an overlap filter callback installed, Bullet doesn't test these groups; PairFilter
        // decides instead.
        dynamics->addRigidBody(&body->Core().body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        body->ApplySettings(Time::fixedDeltaTime);
    }
    for (Collider* collider : colliders)
        if (collider->Core().objectInWorld)
            dynamics->addCollisionObject(&collider->Core().object, btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
    // The level is all in: one full rebuild of the search tree makes every later query cheaper.
    library->broadphase.optimize();
}

void PhysicsWorld::SetIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const std::uint64_t key = PairKey(a, b);
    const bool had = ignoredPairs.contains(key);
    // Repeating a call changes nothing, which keeps ignoreCount equal to the number of stored
    // pairs naming the collider.
    if (had == ignore) return;
    if (ignore) {
        ignoredPairs.emplace(key, std::make_pair(&a, &b));
        a.Core().ignoreCount++;
        b.Core().ignoreCount++;
    } else {
        ignoredPairs.erase(key);
        a.Core().ignoreCount--;
        b.Core().ignoreCount--;
    }
    // Drops the pairs the broad phase has cached, so the new rule also reaches colliders that
    // already overlap.
    RefreshProxy(a);
    RefreshProxy(b);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // A collider in no ignored pair has count 0, so most checks can skip the hash lookup.
    if (a.Core().ignoreCount == 0 || b.Core().ignoreCount == 0) return false;
    return ignoredPairs.contains(PairKey(a, b));
}

bool PhysicsWorld::CanTouch(const Collider& a, const Collider& b) const {
    return physics::LayersCollide(a.gameObject().layer, b.gameObject().layer) && !IsIgnored(a, b);
}

// Erases each pair naming the collider and lowers its partner's count. If A ignores B and C, the
// counts 2, 1, 1 all end at 0. Pointers in the map would dangle if this were skipped before
// destruction.
void PhysicsWorld::ForgetCollider(const Collider& collider) {
    if (collider.Core().ignoreCount == 0) return;
    std::erase_if(ignoredPairs, [&](const auto& entry) {
        auto [a, b] = entry.second;
        if (a != &collider && b != &collider) return false;
        (a == &collider ? b : a)->Core().ignoreCount--;
        return true;
    });
    collider.Core().ignoreCount = 0;
}

void PhysicsWorld::RefreshProxy(Collider& collider) {
    physics::ColliderCore& core = collider.Core();
    // Compound children are judged pair by pair at every step; only own objects cache the verdict.
    if (core.objectInWorld) dynamics->refreshBroadphaseProxy(&core.object);
}

void PhysicsWorld::RefreshAllProxies() {
    for (Collider* collider : colliders)
        RefreshProxy(*collider);
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == static_cast<int>(physics::ObjectKind::Collider))
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != static_cast<int>(physics::ObjectKind::Body)) return nullptr;
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    const auto& children = body->Core().children;
    // Relies on `children` having the same order as the compound's child shapes, since the contact
    // gives only an index.
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
    // An index out of range, such as -1, is still clear with one child; with several, the collider
    // can't be told and the result is null.
    return children.size() == 1 ? children.front() : nullptr;
}

Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        auto* body = t->gameObject().GetComponent<Rigidbody>();
        // An unregistered body doesn't end the search; the walk goes on to the parents, so the
        // collider can join a registered body higher up.
        if (body && body->Core().registered) return body;
    }
    return nullptr;
}
