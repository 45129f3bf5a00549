/*
 * Draws a body as rigid shapes, each posed from its bone whenever bounds or draws are asked for.
 * Both paths go through PartMatrix, so a part without a usable bone is left out of the box and the
 * drawing alike.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

SkinnedPart& SkinnedMeshRenderer::AddPart(int bone, PrimitiveType shape, const Vector3& offset,
                                          const Vector3& size, int material) {
    SkinnedPart part;
    part.bone = bone;
    part.shape = shape;
    part.offset = offset;
    part.size = size;
    part.material = material;
    parts.push_back(part);
    // The reference lasts only until `parts` next grows; use it at once, for instance to set the
    // rotation.
    return parts.back();
}

bool SkinnedMeshRenderer::PartMatrix(const SkinnedPart& part, Matrix4x4& model) const {
    if (part.bone < 0 || part.bone >= static_cast<int>(bones.size())) return false;
    const Transform* bone = bones[static_cast<std::size_t>(part.bone)].get();
    if (!bone) return false;
    // The part's own pose applies first, then the bone's. With an unrotated bone at height 1 and
    // scale 2, an offset of 0.5 up lands at 1 + 2 * 0.5 = 2.
    model = Matrix4x4::TRS(bone->position(), bone->rotation(), bone->lossyScale()) *
            Matrix4x4::TRS(part.offset, part.rotation, part.size);
    return true;
}

const Material& SkinnedMeshRenderer::MaterialOf(const SkinnedPart& part) const {
    const auto& list = sharedMaterials();
    // With three materials, slot -1 uses entry 0 and slot 5 uses entry 2.
    const std::size_t slot = part.material < 0 ? 0 : static_cast<std::size_t>(part.material);
    return *list[std::min(slot, list.size() - 1)];
}

Bounds SkinnedMeshRenderer::bounds() const {
    Bounds box(transform().position(), Vector3::zero);
    bool any = false;
    Matrix4x4 model;
    for (const SkinnedPart& part : parts) {
        if (!PartMatrix(part, model)) continue;
        const Bounds piece = TransformBounds(Mesh::Primitive(part.shape)->bounds(), model);
        // The first piece replaces the starting box, so the object's own position does not stretch
        // the result; it remains, with zero size, only when no part has a bone.
        if (any)
            box.Encapsulate(piece);
        else
            box = piece;
        any = true;
    }
    return box;
}

void SkinnedMeshRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    Matrix4x4 model;
    for (const SkinnedPart& part : parts) {
        if (!PartMatrix(part, model)) continue;
        const Mesh& mesh = *Mesh::Primitive(part.shape);
        const float distance = Vector3::Dot(model.GetPosition() - view.position, view.forward);
        queue.AddMesh(mesh, model, MaterialOf(part), distance, sortingOrder);
    }
}
