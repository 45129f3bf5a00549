#pragma once
#include <cstdint>
#include <memory>

/// Shared by an object and every Ref to it; reads dead once the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of everything the engine owns and a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique, increasing in creation order; never reused in a run.
    std::int64_t GetInstanceID() const { return instanceId; }
    /// True once Destroy was asked for (the object still lives until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }
    /// The token Refs share; the engine kills it when the object is really destroyed.
    const std::shared_ptr<LifeToken>& Token() const { return token; }

    /// Destroys a game object (with its children) or a component at the end of this frame, or after
    /// `delay` seconds of game time. Asking twice is harmless.
    static void Destroy(Object* object, float delay = 0.0f);
    static void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
    /// Destroys a game object (with its children) or a component now: OnDisable and OnDestroy run before
    /// this returns and Refs read null; the memory goes at the end of the frame, so the caller (even the
    /// object's own Update) may go on touching it until it returns.
    static void DestroyImmediate(Object* object);
    static void DestroyImmediate(Object& object) { DestroyImmediate(&object); }
    /// Keeps a root game object (or a component's root object) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);
    static void DontDestroyOnLoad(Object& object) { DontDestroyOnLoad(&object); }

private:
    friend class World;
    std::int64_t instanceId;
    std::shared_ptr<LifeToken> token;
    bool destroyRequested = false;
};
