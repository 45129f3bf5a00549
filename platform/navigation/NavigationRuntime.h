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
    /// Builds the loaded level's mesh from the scenes' active geometry and links and activates it;
    /// with `keepDestinations` agents walk on to where they were going. False when no NavMeshLevel is
    /// loaded (the mesh is then dropped on a scene load, kept on a rebuild) or the build fails.
    bool Rebuild(bool keepDestinations);
    /// No mesh: agents leave the crowd and wait.
    void Deactivate();
    /// The active mesh (null without one).
    const std::shared_ptr<const NavMeshData>& mesh() const { return activeMesh; }
    /// Queries on the active mesh (null without one).
    NavMeshQuery* query() { return activeQuery.get(); }
    /// The crowd on the active mesh (null without one).
    NavCrowd* crowd() { return activeCrowd.get(); }

    /// An enabled agent joins, placed on the mesh when there is one.
    void Register(AgentMotion& motion);
    /// A disabled agent leaves, forgetting its path.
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
