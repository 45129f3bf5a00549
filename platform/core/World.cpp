#include "platform/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Transform.h"

World* World::current = nullptr;

namespace {
constexpr double kTimeSlack = 1e-7;
// Rounds of an unload whose callbacks keep creating objects in the dying scene, before the rest is
// removed without callbacks.
constexpr int kMaxUnloadRounds = 8;
constexpr void (Behaviour::*kListCallbacks[3])() = {&Behaviour::Update, &Behaviour::FixedUpdate,
                                                    &Behaviour::LateUpdate};

bool IsDead(const Object& object) {
    return !object.Token()->alive;
}

std::string ClassName(const Object& object) {
    int status = 0;
    const char* mangled = typeid(object).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}
}  // namespace

void ReportCallbackError(const Object& where, const char* callbackName, const char* what) {
    std::string objectName;
    if (auto* component = dynamic_cast<const Component*>(&where)) objectName = component->name();
    Debug::LogError(ClassName(where) + "." + callbackName + " on '" + objectName + "': " + what);
}

World::World() {
    MainThread::Claim();
    current = this;
    RoutineScheduler::current = &routines;
}

World::~World() {
    DestroyEverything();
    routines.StopEverything();
    if (current == this) current = nullptr;
    if (RoutineScheduler::current == &routines) RoutineScheduler::current = nullptr;
}

World& World::Current() {
    MainThread::Check("World::Current");
    if (!current) {
        Debug::LogError("no engine world is running");
        std::abort();
    }
    return *current;
}

GameObject& World::CreateObject(std::string name) {
    MainThread::Check("World::CreateObject");
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects.back();
    object.sceneId = buildScene;
    return object;
}

void World::BeginBatch() {
    ++batchDepth;
}

void World::EndBatch() {
    if (batchDepth == 0 || --batchDepth > 0) return;
    std::vector<Component*> pending = std::move(batchComponents);
    batchComponents.clear();
    std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        auto ka = std::make_pair(a->gameObject().GetInstanceID(), a->GetInstanceID());
        auto kb = std::make_pair(b->gameObject().GetInstanceID(), b->GetInstanceID());
        return ka < kb;
    });
    for (Component* component : pending)
        static_cast<Behaviour*>(component)->pendingBatch = false;
    for (Component* component : pending)
        if (!IsDead(*component)) Refresh(*static_cast<Behaviour*>(component));
}

void World::OnComponentAdded(GameObject& object, Component& component) {
    MainThread::Check("AddComponent");
    if (IsDead(object)) {
        // Freed with its object at the frame's end, so it must never wake or be listed.
        Debug::LogError("AddComponent on the destroyed object '" + object.name + "': the component is dead");
        component.token->alive = false;
        anyDeadComponent = true;
        return;
    }
    registry.Add(component);
    Behaviour* behaviour = AsBehaviour(&component);
    if (!behaviour) return;
    if (InBatch()) {
        behaviour->pendingBatch = true;
        batchComponents.push_back(behaviour);
        return;
    }
    Refresh(*behaviour);
}

void World::Refresh(Behaviour& behaviour) {
    if (behaviour.pendingBatch || IsDead(behaviour)) return;
    GameObject& object = behaviour.gameObject();
    if (object.activeInHierarchy() && !behaviour.awoken) {
        behaviour.awoken = true;
        GuardedCall(behaviour, "Awake", [&] { behaviour.Awake(); });
    }
    // Awake may have switched things: decide on the state as it is now.
    bool want = behaviour.awoken && behaviour.enabledSelf && object.activeInHierarchy() && !IsDead(behaviour);
    if (want && !behaviour.activeAndEnabled)
        Activate(behaviour);
    else if (!want && behaviour.activeAndEnabled)
        Deactivate(behaviour);
}

void World::Activate(Behaviour& behaviour) {
    behaviour.activeAndEnabled = true;
    Register(behaviour);
    if (!behaviour.started && !behaviour.startQueued) {
        behaviour.startQueued = true;
        pendingStarts.push_back(&behaviour);
    }
    GuardedCall(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void World::Deactivate(Behaviour& behaviour) {
    behaviour.activeAndEnabled = false;
    Unregister(behaviour);
    GuardedCall(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void World::OnActiveChanged(GameObject& object) {
    MainThread::Check("GameObject::SetActive");
    RefreshTree(object);
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    MainThread::Check("Behaviour::SetEnabled");
    Refresh(behaviour);
}

void World::OnParentChanged(GameObject& object) {
    MainThread::Check("Transform::SetParent");
    if (Transform* parent = object.transform().parent()) {
        const TreeList tree(*this, object);
        for (GameObject* node : tree.nodes())
            node->sceneId = parent->gameObject().sceneId;
    }
    RefreshTree(object);
}

void World::KeepAcrossLoads(GameObject& root) {
    const TreeList tree(*this, root);
    for (GameObject* node : tree.nodes())
        node->sceneId = kDontDestroyScene;
}

void World::RefreshTree(GameObject& object) {
    if (IsDead(object)) return;
    Transform* parent = object.transform().parent();
    bool live = object.activeSelfFlag && (!parent || parent->gameObject().activeInHierarchyFlag);
    if (live == object.activeInHierarchyFlag) return;
    object.activeInHierarchyFlag = live;
    // Indices, not iterators: callbacks may add components or re-parent children; every step is idempotent.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Behaviour* behaviour = AsBehaviour(object.components[i].get());
        if (!behaviour) continue;
        if (!live) {
            // An object leaving the hierarchy ends its routines and timed calls; a disabled component keeps
            // them.
            routines.StopAll(behaviour);
            timedCalls.Cancel(*behaviour);
        }
        Refresh(*behaviour);
    }
    // A callback may take a child out of this list (destroying it at once, re-parenting it): then the
    // walk starts again, and the children already done return at once.
    const auto& children = object.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Transform* child = children[i];
        const std::size_t count = children.size();
        RefreshTree(children[i]->gameObject());
        if (children.size() != count || children[i] != child) i = static_cast<std::size_t>(-1);
    }
}

void World::Register(Behaviour& behaviour) {
    for (int list = 0; list < 3; ++list) {
        if (!(behaviour.callbacks & (1u << list)) || behaviour.listSlot[list] >= 0) continue;
        behaviour.listSlot[list] = static_cast<int>(lists[list].items.size());
        lists[list].items.push_back(&behaviour);
    }
}

void World::Unregister(Behaviour& behaviour) {
    for (int list = 0; list < 3; ++list) {
        int slot = behaviour.listSlot[list];
        if (slot < 0) continue;
        lists[list].items[slot] = nullptr;
        lists[list].holes++;
        behaviour.listSlot[list] = -1;
    }
}

void World::Compact(int list) {
    CallbackList& l = lists[list];
    if (l.holes == 0 || iteratingList == list) return;
    std::erase(l.items, nullptr);
    for (std::size_t i = 0; i < l.items.size(); ++i)
        l.items[i]->listSlot[list] = static_cast<int>(i);
    l.holes = 0;
}

void World::RunPendingStarts() {
    // Starts queued by a Start run in this same pass, so every Start precedes its component's first Update.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* behaviour = pendingStarts[i];
        if (!behaviour) continue;
        behaviour->startQueued = false;
        if (behaviour->started || !behaviour->activeAndEnabled) continue;  // queued again when enabled
        behaviour->started = true;
        GuardedCall(*behaviour, "Start", [&] { behaviour->Start(); });
    }
    pendingStarts.clear();
}

void World::RunList(int list, void (Behaviour::*callback)(), const char* name) {
    // Starts run before the fixed and per-frame passes only: a component enabled during Update starts
    // next frame, and LateUpdate never reaches a component before its Start.
    if (list != 2) RunPendingStarts();
    Compact(list);
    iteratingList = list;
    const unsigned pass = ++passCount[list];
    // Up to the current end: a started component disabled and enabled again during the pass is reached at
    // its new place at the end, and the pass stamp keeps it to one call. So every pass calls each started
    // component that is enabled when the pass reaches it, once. Components enabled for the first time
    // during the pass have not started: they start next frame.
    for (std::size_t i = 0; i < lists[list].items.size(); ++i) {
        Behaviour* behaviour = lists[list].items[i];
        if (!behaviour || !behaviour->started || behaviour->lastPass[list] == pass) continue;
        behaviour->lastPass[list] = pass;
        GuardedCall(*behaviour, name, [&] { (behaviour->*callback)(); });
    }
    iteratingList = -1;
    Compact(list);
}

void World::RunUpdate() {
    RunList(0, kListCallbacks[0], "Update");
}
void World::RunFixedUpdate() {
    RunList(1, kListCallbacks[1], "FixedUpdate");
}
void World::RunLateUpdate() {
    RunList(2, kListCallbacks[2], "LateUpdate");
}

void World::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& callback) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        if (IsDead(object) || !object.activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            Behaviour* behaviour = AsBehaviour(object.components[c].get());
            if (behaviour && behaviour->awoken && !IsDead(*behaviour)) callback(*behaviour);
        }
    }
}

bool World::MarkForDestruction(Object& object) {
    if (IsDead(object)) return false;
    if (dynamic_cast<Transform*>(&object)) {
        Debug::LogError("a transform cannot be destroyed; destroy its game object instead");
        return false;
    }
    object.destroyRequested = true;
    return true;
}

void World::RequestDestroy(Object& object, float delay, double now) {
    MainThread::Check("Object::Destroy");
    if (!MarkForDestruction(object)) return;
    destroyQueue.push_back({object.Token(), &object, now + std::max(0.0f, delay)});
}

void World::ProcessDestroys(double now) {
    // OnDestroy may ask for more destruction; it happens in this same pass.
    // The due list is kept between frames so a death allocates nothing once warm.
    std::vector<PendingDestroy> due;
    due.swap(dueDestroys);
    for (bool again = true; again;) {
        again = false;
        due.clear();
        std::erase_if(destroyQueue, [&](const PendingDestroy& d) {
            if (!d.token->alive) return true;
            if (d.due > now + kTimeSlack) return false;
            due.push_back(d);
            return true;
        });
        for (const PendingDestroy& d : due) {
            if (!d.token->alive) continue;
            DestroyNow(*d.object);
            again = true;
        }
    }
    due.clear();
    due.swap(dueDestroys);
    RemoveDead();
}

void World::DestroyImmediately(Object& object) {
    MainThread::Check("Object::DestroyImmediate");
    if (MarkForDestruction(object)) DestroyNow(object);
}

void World::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        DestroyObjectTree(*gameObject);
    else if (auto* component = dynamic_cast<Component*>(&object))
        DestroyComponent(*component);
}

void World::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children())
        CollectTree(child->gameObject(), out);
}

namespace {
// Room for a soldier's whole body from the start, so the first death allocates nothing.
constexpr std::size_t kTreeListRoom = 256;
}  // namespace

World::TreeList::TreeList(World& owner, GameObject& root)
    : world(owner), list([&]() -> std::vector<GameObject*>& {
          if (owner.treeListsInUse == owner.treeLists.size()) {
              owner.treeLists.push_back(std::make_unique<std::vector<GameObject*>>());
              owner.treeLists.back()->reserve(kTreeListRoom);
          }
          return *owner.treeLists[owner.treeListsInUse++];
      }()) {
    list.clear();
    world.CollectTree(root, list);
}

void World::DestroyObjectTree(GameObject& root) {
    if (IsDead(root)) return;
    // OnDisable and OnDestroy may add components or children to the dying tree; they wake as usual, so the
    // sweeps go on until one calls nothing, and every component that woke gets OnDisable and OnDestroy.
    for (bool first = true; NotifyTree(root, first); first = false) {
    }
    // A callback may have destroyed the tree at once meanwhile (DestroyImmediate of itself).
    if (IsDead(root)) return;
    root.transform().DetachFromParent();
    KillTree(root);
}

bool World::NotifyTree(GameObject& root, bool firstSweep) {
    bool called = false;
    const TreeList tree(*this, root);
    // Indices, not iterators: the callbacks may add components.
    for (GameObject* node : tree.nodes()) {
        for (std::size_t c = 0; c < node->components.size(); ++c) {
            Behaviour* behaviour = AsBehaviour(node->components[c].get());
            if (!behaviour || (!firstSweep && !behaviour->activeAndEnabled)) continue;
            EndScheduledWork(*behaviour);
            if (behaviour->activeAndEnabled) {
                Deactivate(*behaviour);
                called = true;
            }
        }
    }
    for (GameObject* node : tree.nodes()) {
        for (std::size_t c = 0; c < node->components.size(); ++c) {
            Behaviour* behaviour = AsBehaviour(node->components[c].get());
            if (!behaviour || !behaviour->awoken || behaviour->destroyNotified) continue;
            behaviour->destroyNotified = true;
            called = true;
            GuardedCall(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
    }
    return called;
}

void World::KillTree(GameObject& root) {
    const TreeList tree(*this, root);
    for (GameObject* node : tree.nodes()) {
        for (auto& component : node->components) {
            if (Behaviour* behaviour = AsBehaviour(component.get())) Retire(*behaviour);
            component->token->alive = false;
            registry.OnDied(*component);
        }
        node->token->alive = false;
        node->activeInHierarchyFlag = false;
    }
    anyDeadObject = true;
}

void World::DestroyComponent(Component& component) {
    if (IsDead(component)) return;
    if (Behaviour* behaviour = AsBehaviour(&component)) {
        EndScheduledWork(*behaviour);
        if (behaviour->activeAndEnabled) Deactivate(*behaviour);
        if (behaviour->awoken && !behaviour->destroyNotified) {
            behaviour->destroyNotified = true;
            GuardedCall(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
        // Its OnDisable or OnDestroy may have destroyed it, or its object, at once.
        if (IsDead(component)) return;
        Retire(*behaviour);
        std::erase(batchComponents, &component);
    }
    component.token->alive = false;
    registry.OnDied(component);
    anyDeadComponent = true;
}

void World::EndScheduledWork(Behaviour& behaviour) {
    routines.StopAll(&behaviour);
    timedCalls.Cancel(behaviour);
}

void World::Retire(Behaviour& behaviour) {
    // Work its own OnDisable or OnDestroy scheduled ends too; nothing may point at it once it is freed.
    EndScheduledWork(behaviour);
    Unregister(behaviour);
    if (behaviour.startQueued)
        std::replace(pendingStarts.begin(), pendingStarts.end(), &behaviour,
                     static_cast<Behaviour*>(nullptr));
}

void World::RemoveDead() {
    // The registry first: it still reads the dead components' tokens.
    registry.RemoveDead();
    if (anyDeadComponent) {
        for (auto& object : objects)
            std::erase_if(object->components, [](const auto& c) { return IsDead(*c); });
        anyDeadComponent = false;
    }
    if (anyDeadObject) {
        for (auto& object : objects)
            if (IsDead(*object))
                for (auto& component : object->components)
                    std::erase(batchComponents, component.get());
        std::erase_if(objects, [](const auto& o) { return IsDead(*o); });
        anyDeadObject = false;
    }
}

void World::CollectRoots(int sceneHandle, std::vector<GameObject*>& out) const {
    for (const auto& object : objects)
        if (!IsDead(*object) && !object->transform().parent() &&
            (sceneHandle == kEveryScene || object->sceneId == sceneHandle))
            out.push_back(object.get());
}

void World::DestroyScene(int sceneHandle) {
    // The unloading scene is still the one new objects join, so an object its OnDisable or OnDestroy
    // creates is unloaded with it (unless kept across loads) and never outlives its scene. The same at
    // teardown: what the last callbacks create gets its callbacks too.
    for (int round = 0;; ++round) {
        std::vector<GameObject*> roots;
        CollectRoots(sceneHandle, roots);
        if (roots.empty()) break;
        if (round == kMaxUnloadRounds) {
            Debug::LogError("unloading a scene whose callbacks keep creating objects: " +
                            std::to_string(roots.size()) + " left without their callbacks");
            for (GameObject* root : roots)
                KillTree(*root);
            break;
        }
        for (GameObject* root : roots)
            DestroyObjectTree(*root);
    }
    RemoveDead();
}

void World::DiscardObjectsSince(std::size_t count) {
    for (std::size_t i = count; i < objects.size(); ++i)
        if (!IsDead(*objects[i])) DestroyObjectTree(*objects[i]);
}

void World::DestroyEverything() {
    DestroyScene(kEveryScene);
    destroyQueue.clear();
}
