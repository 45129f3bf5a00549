#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsCore.h"

class Collider;
class Engine;
class GameObject;
class Transform;
class Joint;
class Rigidbody;

/// The physics of one running engine: the library world with every enabled collider, rigid body and
/// joint, stepped in the engine's PhysicsStep phase (once per fixed step, by Time::fixedDeltaTime). Made
/// on first use; it follows its engine's scene loads (a fresh library world, surviving objects keep their
/// bodies) and ends with it. Game code talks to it through Physics, the colliders and the bodies.
class PhysicsWorld {
public:
    /// The running engine's world if one was made, else nullptr.
    static PhysicsWorld* Find();
    /// The running engine's world, made on first use; nullptr when no engine runs.
    static PhysicsWorld* Get();
    /// Drops the world (between tests).
    static void Discard();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// A collider became enabled on an active object.
    void AddCollider(Collider& collider);
    /// A collider stopped being enabled and active; its pairs end with exits.
    void RemoveCollider(Collider& collider);
    /// A collider's shape changed; the library shape follows in place.
    void RefreshCollider(Collider& collider);
    /// A collider's material changed.
    void MaterialChanged() { materialsDirty = true; }
    /// A rigid body became enabled on an active object; it takes its colliders.
    void AddBody(Rigidbody& body);
    /// A rigid body left; its colliders become static or join a body above.
    void RemoveBody(Rigidbody& body);
    /// A body switched between kinematic and dynamic, or its mass changed.
    void BodyChanged(Rigidbody& body);
    /// A joint became enabled.
    void AddJoint(Joint& joint);
    /// A joint left.
    void RemoveJoint(Joint& joint);

    /// One fixed step of `step` seconds: sync, forces, simulation, write-back, callbacks.
    void Step(float step);
    /// Brings the library world up to date with moved, scaled and re-parented transforms.
    void SyncTransforms();

    /// Sets or clears the ignore rule of a collider pair.
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    /// Whether a collider pair is ignored.
    bool IsIgnored(const Collider& a, const Collider& b) const;
    /// Layers and ignore rules allow the two colliders to touch.
    bool CanTouch(const Collider& a, const Collider& b) const;
    /// Forgets every ignore rule naming a collider (it is being destroyed).
    void ForgetCollider(const Collider& collider);

    /// The nearest enabled rigid body on the collider's object or above it.
    static Rigidbody* NearestBody(const Collider& collider);
    /// The library world.
    btDiscreteDynamicsWorld& Bt() { return *dynamics; }
    /// The enabled colliders.
    const std::vector<Collider*>& Colliders() const { return colliders; }
    /// The enabled rigid bodies.
    const std::vector<Rigidbody*>& Bodies() const { return bodies; }
    /// The collider a contact point names on one of its objects (compound children by index).
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);

private:
    struct Library;
    void BuildLibrary();
    void TearDownLibrary();
    void OnSceneLoaded();
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void AddObject(Collider& collider);
    void UpdateShape(Collider& collider, const physics::PoseCache& pose);
    void UpdateFrame(Collider& collider, bool reshaped);
    void UpdateMass(Rigidbody& body);
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    // A collider as the step checks it: laid out flat, so an unchanged one costs two independent reads.
    struct Watched {
        Collider* collider;
        const Transform* transform;
        const GameObject* object;
        std::uint64_t stamp;
        int layer;
    };
    void SyncColliders(std::vector<Watched>& list);
    void Watch(Collider& collider);
    void Unwatch(Collider& collider);
    void WakeBodiesNear(const btCollisionObject& object);
    void ApplyWorldSettings();
    void PrepareBodies(float step);
    void WriteBack();
    void RefreshContactMaterials();
    void RefreshAllProxies();
    void RefreshProxy(Collider& collider);

    Engine* engine;
    std::weak_ptr<int> engineAlive;
    int stepHook = 0;
    int loadListener = 0;
    std::unique_ptr<Library> library;
    btDiscreteDynamicsWorld* dynamics = nullptr;
    std::vector<Collider*> colliders;
    // The same colliders split by what may move them: static ones (checked by stamp and layer only) and
    // those on a body (their body's write-back moves them).
    std::vector<Watched> staticColliders;
    std::vector<Watched> ridingColliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    std::vector<Collider*> scratchColliders;
    std::unordered_map<std::uint64_t, std::pair<Collider*, Collider*>> ignoredPairs;
    ContactEvents contacts;
    Vector3 appliedGravity;
    std::uint64_t layerVersion = 0;
    bool materialsDirty = false;
    bool warnedMeshOnBody = false;
};
