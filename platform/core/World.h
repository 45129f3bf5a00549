#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/TimedCalls.h"

class Behaviour;
class Component;
class GameObject;
class Object;
struct LifeToken;

/// Every live object of the running game, their lifecycle callbacks and their scheduled work.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running engine.
    static World& Current();
    static bool HasCurrent() { return current != nullptr; }

    GameObject& CreateObject(std::string name);
    /// Objects in creation order (destroyed ones leave at the end of the frame; their token is dead).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    /// Appends the live root objects of a scene (kEveryScene: of all), active or not, in object order.
    void CollectRoots(int sceneHandle, std::vector<GameObject*>& out) const;
    /// Every live component by class, for lookups by type.
    const ComponentRegistry& Components() const { return registry; }

    /// While a batch is open, new objects and components wait: at its end every waiting component of an
    /// active object gets Awake and OnEnable, in object order, then component order.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return batchDepth > 0; }

    /// The scene new objects join, and the handle of objects kept across scene loads.
    int buildScene = 0;
    static constexpr int kDontDestroyScene = -1;
    /// For DestroyScene: every scene, kept objects included.
    static constexpr int kEveryScene = -2;

    // Lifecycle changes, called by GameObject and Behaviour.
    void OnComponentAdded(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnParentChanged(GameObject& object);
    /// Moves a root object and its children out of the scene, so loads leave them alive.
    void KeepAcrossLoads(GameObject& root);

    /// Destruction: at the end of the frame, or after `delay` seconds of game time.
    void RequestDestroy(Object& object, float delay, double now);
    /// Destroys what is due at `now` (callbacks first, then the objects leave).
    void ProcessDestroys(double now);
    /// Destroys at once (Object::DestroyImmediate): callbacks now, tokens dead now; the dead stay in the
    /// object and component lists, skipped by every lookup, until the end of the frame frees them.
    void DestroyImmediately(Object& object);
    /// Destroys every object of a scene (the scene being unloaded), or every object. Objects the callbacks
    /// create meanwhile join the dying scene and go too.
    void DestroyScene(int sceneHandle);
    void DestroyEverything();
    /// Destroys at once the objects created since Objects() had `count` entries (a template whose build
    /// failed, inside its batch): nothing of them woke, so they get no callbacks.
    void DiscardObjectsSince(std::size_t count);

    // The frame's phases.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Calls `callback` on every awake behaviour of an active object (pause, focus, quit).
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& callback);

    /// How many behaviours get Update, FixedUpdate and LateUpdate calls (tests and benchmarks).
    std::size_t PerFrameCallbackCount(int list) const { return lists[list].items.size() - lists[list].holes; }

    RoutineScheduler routines;
    TimedCalls timedCalls;

private:
    struct CallbackList {
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
    };
    static World* current;

    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void Refresh(Behaviour& behaviour);
    void RefreshTree(GameObject& object);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void RunList(int list, void (Behaviour::*callback)(), const char* name);
    void Compact(int list);
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    /// A reused list holding `root` and its descendants, one per nesting level: destruction callbacks may
    /// destroy other trees while an outer list is in use.
    class TreeList {
    public:
        TreeList(World& world, GameObject& root);
        ~TreeList() { --world.treeListsInUse; }
        TreeList(const TreeList&) = delete;
        TreeList& operator=(const TreeList&) = delete;
        const std::vector<GameObject*>& nodes() const { return list; }

    private:
        World& world;
        std::vector<GameObject*>& list;
    };
    /// Refuses the dead and transforms; otherwise notes that the object's destruction was asked for.
    bool MarkForDestruction(Object& object);
    void DestroyNow(Object& object);
    void DestroyObjectTree(GameObject& object);
    bool NotifyTree(GameObject& root, bool firstSweep);
    void KillTree(GameObject& root);
    void DestroyComponent(Component& component);
    void EndScheduledWork(Behaviour& behaviour);
    void Retire(Behaviour& behaviour);
    void RemoveDead();

    std::vector<std::unique_ptr<GameObject>> objects;
    ComponentRegistry registry;
    CallbackList lists[3];
    unsigned passCount[3] = {0, 0, 0};
    int iteratingList = -1;
    std::vector<Behaviour*> pendingStarts;
    int batchDepth = 0;
    std::vector<Component*> batchComponents;
    struct PendingDestroy {
        std::shared_ptr<const LifeToken> token;
        Object* object;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingDestroy> dueDestroys;
    std::vector<std::unique_ptr<std::vector<GameObject*>>> treeLists;
    std::size_t treeListsInUse = 0;
    bool anyDeadObject = false;
    bool anyDeadComponent = false;
};

/// Logs what an engine callback threw, naming the class and the callback.
void ReportCallbackError(const Object& where, const char* callbackName, const char* what);

/// Runs an engine callback, logging (and swallowing) what it throws, as the engine does for scripts.
template <class F>
void GuardedCall(const Object& where, const char* callbackName, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportCallbackError(where, callbackName, e.what());
    } catch (...) {
        ReportCallbackError(where, callbackName, "unknown exception");
    }
}
