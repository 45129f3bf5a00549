#include "campaign/environment/MeshCombiner.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Environment {

namespace {
Matrix4x4 LocalToWorld(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}
}  // namespace

void MeshCombiner::Start() {
    GameObject& self = gameObject();
    std::vector<MeshFilter*> filters;
    self.GetComponentsInChildren(filters);
    // The merged mesh is drawn at this object's pose, so each part is placed relative to it.
    const Matrix4x4 toSelf = LocalToWorld(transform()).inverse();
    std::vector<CombineInstance> parts;
    parts.reserve(filters.size());
    std::shared_ptr<Material> material;
    for (MeshFilter* filter : filters) {
        GameObject& owner = filter->gameObject();
        if (filter->mesh) parts.push_back({filter->mesh, -1, toSelf * LocalToWorld(owner.transform())});
        if (const auto* renderer = owner.GetComponent<MeshRenderer>(); renderer && !material)
            if (!renderer->sharedMaterials().empty()) material = renderer->sharedMaterial();
        owner.SetActive(false);
    }
    auto* own = self.GetComponent<MeshFilter>();
    if (!own) own = &self.AddComponent<MeshFilter>();
    // A combiner placed without a renderer of its own draws with its parts' material.
    if (!self.GetComponent<MeshRenderer>() && material) self.AddComponent<MeshRenderer>(material);
    auto combined = std::make_shared<Mesh>();
    combined->CombineMeshes(parts, true, true);
    own->mesh = std::move(combined);
    self.SetActive(true);
}

}  // namespace Environment
