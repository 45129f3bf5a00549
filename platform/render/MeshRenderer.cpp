/*
 * Turns an object's mesh and pose into draw requests on a render queue, one for each sub-mesh that
 * has indices. Both the bounds and the drawing go through FindMesh and rebuild the model matrix
 * from the transform on each call, so they follow the object without being told that it moved.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderQueue.h"

namespace {
Matrix4x4 ModelOf(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}
}  // namespace

// Extents (1, 1, 1) turned 45 degrees about y give about (1.41, 1, 1.41).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // The box's half-size turned and scaled: each world axis takes the absolute sum over local axes.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                 Mathf::Abs(m(row, 2)) * local.extents.z;
    return Bounds(c, e * 2.0f);
}

const Mesh* MeshRenderer::FindMesh() const {
    // A found filter is remembered; while there is none, each call looks again, so it may be added
    // after the renderer.
    if (!filter) filter = GetComponent<MeshFilter>();
    return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return Bounds(transform().position(), Vector3::zero);
    return TransformBounds(mesh->bounds(), ModelOf(transform()));
}

void MeshRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    const Mesh* mesh = FindMesh();
    if (!mesh || mesh->triangles().empty()) return;
    const Matrix4x4 model = ModelOf(transform());
    // Depth along the view direction, not straight-line distance: from the origin facing +z, an
    // object at (3, 0, 4) gets 4, not 5.
    const float distance = Vector3::Dot(model.GetPosition() - view.position, view.forward);
    const auto& list = sharedMaterials();
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
        const SubMesh part = mesh->GetSubMesh(i);
        if (part.indexCount == 0) continue;
        // Sub-meshes beyond the material list reuse its last entry: with two materials, sub-mesh 3
        // takes index 1.
        const Material& material = *list[std::min(static_cast<std::size_t>(i), list.size() - 1)];
        queue.AddMesh(*mesh, part, model, material, distance, sortingOrder);
    }
}

GameObject& CreatePrimitiveObject(PrimitiveType type, const Color& color, std::string name) {
    // The shape comes from a cache shared by objects of this type, so changing it would change
    // them too; the material is new for each object.
    auto mesh = Mesh::Primitive(type);
    GameObject& object = GameObject::Create(name.empty() ? mesh->name : std::move(name));
    object.AddComponent<MeshFilter>(mesh);
    object.AddComponent<MeshRenderer>(std::make_shared<Material>(color));
    return object;
}
