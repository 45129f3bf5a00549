#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshTypes.h"

class Transform;

/// An authored link between two points the mesh does not join (a vault over a wall, a leap across a
/// gap). Baked into the level's mesh when it is built; agents whose path uses it halt at its start
/// until the game completes it. Its ends must lie within a mesh tile of each other.
class OffMeshLink : public Component {
public:
    /// Where the link starts (needed; a link missing an end is left out of the mesh).
    Ref<Transform> startTransform;
    /// Where it ends (needed).
    Ref<Transform> endTransform;
    /// Whether agents may also take it from end to start.
    bool biDirectional = true;

    /// The link as the mesh builder takes it; false when an end is missing.
    bool ToBuildLink(NavMeshBuildLink& out) const;
};
