#pragma once
#include <span>

class GameObject;

/// Merges level geometry that never moves into few meshes, so a level of many small props costs few
/// draws. Candidates are active objects with a mesh filter holding a mesh and an enabled mesh renderer.
/// Their sub-meshes are grouped by material and layer; each group becomes one new child of the root,
/// "Combined <material>", holding one mesh in the root's space drawn with that material. The candidates'
/// renderers are disabled (their objects, filters and colliders stay), so the level looks the same, but
/// moving a candidate afterwards no longer moves what is drawn, and its material changes no longer show.
struct StaticBatchingUtility {
    /// Merges the candidates among `objects` under `root`; answers how many renderers were merged.
    static int Combine(std::span<GameObject* const> objects, GameObject& root);
    /// Merges every candidate under `root`, itself included.
    static int Combine(GameObject& root);
};
