#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/navigation/NavMeshTypes.h"

/// Marks a scene as having a navigation mesh: when the scene has loaded (before any Start), the mesh
/// is built from the scene's geometry and links, or reused from an earlier load of the same level file.
class NavMeshLevel : public Behaviour {
public:
    /// The level data file the mesh belongs to; the cache key.
    std::string levelFile;
    /// Walker size and voxel settings.
    NavMeshBuildSettings settings;

    /// Makes sure navigation listens for this scene's load.
    void Awake() override;
};
