/*
 * Bakes many mesh renderers into a few combined meshes. Each accepted object's sub-meshes are
 * sorted into groups together with the matrix that carries them into the root's space; then each
 * group becomes a child object, and finally the source renderers are switched off. The root
 * overload only gathers the objects and hands them to the span overload.
 */
#include "platform/render/StaticBatchingUtility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace {
// One future combined mesh: what its parts share, and the parts themselves.
struct Group {
    std::shared_ptr<Material> material;
    int layer;
    int sortingOrder;
    std::vector<CombineInstance> parts;
};

Matrix4x4 LocalToWorld(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// Gives the renderer when the object can be merged, else null. Null entries are allowed. A
// renderer merged earlier is disabled and so is not picked again.
MeshRenderer* Candidate(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!filter || !filter->mesh || filter->mesh->triangles().empty() || !renderer || !renderer->enabled())
        return nullptr;
    return renderer;
}

// Finds the group by material pointer, not by content, so two equal but separate materials make
// two groups. The reference is good only until the next call, since push_back may move the
// vector's elements.
Group& GroupFor(std::vector<Group>& groups, const std::shared_ptr<Material>& material, int layer,
                int sortingOrder) {
    for (Group& group : groups)
        if (group.material == material && group.layer == layer) return group;
    groups.push_back({material, layer, sortingOrder, {}});
    return groups.back();
}

void MakeCombinedObject(Group& group, GameObject& root) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Combined " + group.material->name;
    mesh->CombineMeshes(group.parts);
    GameObject& object = GameObject::Create(mesh->name);
    object.layer = group.layer;
    // The vertices are already in the root's space, so the child must add no offset of its own.
    object.transform().SetParent(&root.transform(), false);
    object.AddComponent<MeshFilter>(std::move(mesh));
    object.AddComponent<MeshRenderer>(group.material).sortingOrder = group.sortingOrder;
}
}  // namespace

int StaticBatchingUtility::Combine(std::span<GameObject* const> objects, GameObject& root) {
    // Computed once: every part is placed relative to the root, so moving the root later moves the
    // combined meshes with it.
    const Matrix4x4 toRoot = LocalToWorld(root.transform()).inverse();
    std::vector<Group> groups;
    std::vector<MeshRenderer*> merged;
    for (GameObject* object : objects) {
        MeshRenderer* renderer = Candidate(object);
        // An object listed twice is merged once; otherwise its triangles would be doubled.
        if (!renderer || std::find(merged.begin(), merged.end(), renderer) != merged.end()) continue;
        const auto& mesh = object->GetComponent<MeshFilter>()->mesh;
        const auto& list = renderer->sharedMaterials();
        // Applied right to left: object to world, then world to root. With no rotation and unit
        // scale, an object at x = 12 under a root at x = 10 is placed at x = 2.
        const Matrix4x4 place = toRoot * LocalToWorld(object->transform());
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            // Sub-meshes beyond the material list use its last entry: with 3 sub-meshes and 2
            // materials the indices are 0, 1, 1.
            const auto& material = list[std::min(static_cast<std::size_t>(s), list.size() - 1)];
            GroupFor(groups, material, object->layer, renderer->sortingOrder)
                .parts.push_back({mesh, s, place});
        }
        merged.push_back(renderer);
    }
    for (Group& group : groups)
        MakeCombinedObject(group, root);
    for (MeshRenderer* renderer : merged)
        renderer->SetEnabled(false);
    // Counts source renderers, not the combined objects made from them.
    return static_cast<int>(merged.size());
}

int StaticBatchingUtility::Combine(GameObject& root) {
    // The list is complete before any combined child is created, so this run never merges its own
    // output.
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers);
    std::vector<GameObject*> objects;
    for (MeshRenderer* renderer : renderers)
        objects.push_back(&renderer->gameObject());
    return Combine(objects, root);
}
