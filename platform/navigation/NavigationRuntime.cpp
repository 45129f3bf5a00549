/*
 * Holds the active navigation mesh together with the query and crowd built on it, and keeps the
 * list of enabled agents across mesh changes. A scene load leads through Rebuild to Activate,
 * which tears down the old set and places each listed agent in the new crowd; Step then advances
 * that crowd from the Animation phase. The hooks given to the engine own the object, so Find and
 * Attach hand out plain pointers that last as long as those hooks.
 */
#include "platform/navigation/NavigationRuntime.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/time/Time.h"

namespace {
// The engine's hooks own the runtime; this only finds it, and reads empty once that engine is gone.
std::weak_ptr<NavigationRuntime>& Attached() {
    static std::weak_ptr<NavigationRuntime> attached;
    return attached;
}
}  // namespace

NavigationRuntime* NavigationRuntime::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Attached().lock().get();
}

NavigationRuntime* NavigationRuntime::Attach() {
    if (!Engine::HasCurrent()) return nullptr;
    if (auto existing = Attached().lock()) return existing.get();
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    std::shared_ptr<NavigationRuntime> runtime(new NavigationRuntime());
    Engine& engine = Engine::Current();
    engine.AddSceneLoadedListener([runtime](const Scene& scene) { runtime->OnSceneLoaded(scene); });
    engine.AddPhaseHook(FramePhase::Animation, [runtime] { runtime->Step(); });
    Attached() = runtime;
    return runtime.get();
}

NavigationRuntime::~NavigationRuntime() {
    for (AgentMotion* motion : agents)
        motion->slot = -1;
}

void NavigationRuntime::OnSceneLoaded(const Scene&) {
    if (!Rebuild(false)) Deactivate();
}

// Without a level or a built mesh it returns before touching the active one, so the old mesh stays
// unless the caller drops it, as OnSceneLoaded does.
bool NavigationRuntime::Rebuild(bool keepDestinations) {
    const NavMeshLevel* level = FindObjectOfType<NavMeshLevel>();
    if (!level) return false;
    std::vector<NavMeshBuildSource> sources;
    NavMesh::CollectSources(sources);
    std::vector<NavMeshBuildLink> links;
    std::vector<Ref<OffMeshLink>> components;
    NavMesh::CollectLinks(links, components);
    auto built = NavMesh::BuildCached(level->levelFile, sources, links, level->settings);
    if (!built) return false;
    if (!keepDestinations) {
        Activate(std::move(built), std::move(components));
        return true;
    }
    // Agents are placed afresh on the new mesh; those that were going somewhere plan again from there.
    std::vector<std::pair<AgentMotion*, Vector3>> going;
    // Destinations are copied out first, because Activate goes through Deactivate, which makes
    // each motion forget its path.
    for (AgentMotion* motion : agents)
        if (motion->hasDestination) going.emplace_back(motion, motion->destination.position);
    Activate(std::move(built), std::move(components));
    for (auto& [motion, destination] : going)
        activeCrowd->SetDestination(*motion, destination);
    return true;
}

// Both arguments are taken by value, so the active mesh may itself be passed in: the copy keeps it
// alive through Deactivate. A null mesh just leaves navigation switched off.
void NavigationRuntime::Activate(std::shared_ptr<const NavMeshData> mesh,
                                 std::vector<Ref<OffMeshLink>> links) {
    Deactivate();
    if (!mesh) return;
    activeMesh = std::move(mesh);
    linkComponents = std::move(links);
    activeQuery = std::make_unique<NavMeshQuery>(activeMesh);
    activeCrowd = std::make_unique<NavCrowd>(*activeQuery, linkComponents);
    for (AgentMotion* motion : agents) {
        motion->triedPlacement = true;
        motion->lastPlacementTry = motion->agent->transform().position();
        activeCrowd->Place(*motion, motion->lastPlacementTry);
    }
}

void NavigationRuntime::Deactivate() {
    for (AgentMotion* motion : agents) {
        if (activeCrowd) activeCrowd->Remove(*motion);
        motion->ForgetPath();
        motion->triedPlacement = false;
    }
    // Taken down in reverse of the building order: the crowd was built on the query, and the query
    // on the mesh.
    activeCrowd.reset();
    activeQuery.reset();
    activeMesh.reset();
    linkComponents.clear();
}

void NavigationRuntime::Register(AgentMotion& motion) {
    // A second entry would hand the same agent to the crowd's Update twice per step.
    if (std::find(agents.begin(), agents.end(), &motion) != agents.end()) return;
    agents.push_back(&motion);
    motion.triedPlacement = true;
    motion.lastPlacementTry = motion.agent->transform().position();
    // Without a crowd the agent only waits in the list; the next Activate places it.
    if (activeCrowd) activeCrowd->Place(motion, motion.lastPlacementTry);
}

void NavigationRuntime::Unregister(AgentMotion& motion) {
    if (activeCrowd) activeCrowd->Remove(motion);
    motion.ForgetPath();
    motion.triedPlacement = false;
    std::erase(agents, &motion);
}

void NavigationRuntime::Step() {
    // A paused game (time scale 0) leaves its agents standing where they are.
    if (!activeCrowd || !(Time::deltaTime > 0.0f)) return;
    activeCrowd->Update(agents, Time::deltaTime);
}
