#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshQuery.h"

class NavMeshAgent;
class OffMeshLink;
struct AgentMotion;
struct Scene;

/// Navigation of the running engine: the active mesh, its queries and crowd, and the enabled agents.
/// It attaches to the engine on first use (a scene-loaded listener that builds the level's mesh, and
/// the crowd step in the Animation phase) and lives exactly as long as that engine.
class NavigationRuntime {
public:
    /// The running engine's navigation, or nullptr when none has attached (or no engine runs).
    static NavigationRuntime* Find();
    /// The running engine's navigation, attaching it first if needed; nullptr without an engine.
    static NavigationRuntime* Attach();
    ~NavigationRuntime();

    /// Makes `mesh` the one agents walk on and queries use; `links` gives each authored link index its
    /// component. Every enabled agent is placed afresh and loses its path.
    void Activate(std::shared_ptr<const NavMeshData> mesh, std::vector<Ref<OffMeshLink>> links);
    /// No mesh: agents leave the crowd and wait.
    void Deactivate();
    /// The active mesh and its queries and crowd (null without a mesh).
    const std::shared_ptr<const NavMeshData>& mesh() const { return activeMesh; }
    NavMeshQuery* query() { return activeQuery.get(); }
    NavCrowd* crowd() { return activeCrowd.get(); }

    /// Enabled agents join (and are placed when a mesh is active) and leave.
    void Register(AgentMotion& motion);
    void Unregister(AgentMotion& motion);

private:
    NavigationRuntime() = default;
    void OnSceneLoaded(const Scene& scene);
    void Step();

    std::shared_ptr<const NavMeshData> activeMesh;
    std::unique_ptr<NavMeshQuery> activeQuery;
    std::vector<Ref<OffMeshLink>> linkComponents;
    std::unique_ptr<NavCrowd> activeCrowd;
    std::vector<AgentMotion*> agents;
};
