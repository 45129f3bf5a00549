#pragma once
#include <vector>

#include "platform/navigation/NavMeshTypes.h"

class Collider;

/// The level's static physics colliders as navigation geometry, so the mesh walkers use is the ground
/// bullets and bodies hit. Registered as the "static colliders" source collector whenever navigation
/// collects geometry; a game may replace it under that name.
class ColliderSources {
public:
    /// The name the collector is registered under.
    static constexpr const char* kCollectorName = "static colliders";

    /// Whether `collider` is level geometry: enabled on an active object, not a trigger, and not moved
    /// by a dynamic body (kinematic and body-less colliders stay where the level put them).
    static bool IsStatic(const Collider& collider);
    /// Adds the collider's shape as physics sees it now, in world space, to `out` (walkable: the build
    /// judges each face by its slope). Boxes and meshes exactly, spheres and capsules as their boxes.
    static void AppendSource(const Collider& collider, std::vector<NavMeshBuildSource>& out);
    /// Adds every static collider of the loaded scenes, in object order.
    static void Collect(std::vector<NavMeshBuildSource>& out);
};
