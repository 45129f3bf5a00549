#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

/// One rigid piece of a skinned body: a built-in shape carried by a bone, placed in the bone's space.
struct SkinnedPart {
    /// Index into the renderer's bones.
    int bone = 0;
    /// The shape drawn (built-in, shared).
    PrimitiveType shape = PrimitiveType::Box;
    /// Place, turn and size of the shape in the bone's space (the bone's scale applies on top).
    Vector3 offset;
    Quaternion rotation;
    Vector3 size{1, 1, 1};
    /// Index into the renderer's materials (a sub-mesh's slot); past the list the last one, as for meshes.
    int material = 0;
};

/// A body that follows its bones: each part is drawn at its bone's pose each frame, so an animator
/// moving the bones moves the body (rigid skinning: a greybox soldier of boxes and capsules).
class SkinnedMeshRenderer : public Renderer {
public:
    /// The transforms the parts ride on (usually the animator's bones).
    std::vector<Ref<Transform>> bones;
    /// The bone the body hangs from (read by game code; drawing uses each part's own bone).
    Ref<Transform> rootBone;
    /// The pieces drawn; their slots index sharedMaterials(), so swapping the list (SetMaterials)
    /// changes every part of a slot at once.
    std::vector<SkinnedPart> parts;

    /// Adds a part on bone `bone` (index) and returns it.
    SkinnedPart& AddPart(int bone, PrimitiveType shape, const Vector3& offset, const Vector3& size,
                         int material = 0);
    /// The world pose of a part (nullptr bone: false).
    bool PartMatrix(const SkinnedPart& part, Matrix4x4& model) const;

    /// The box around every part at its bone's present pose.
    Bounds bounds() const override;
    /// Queues each part whose bone lives as a mesh.
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    const Material& MaterialOf(const SkinnedPart& part) const;
};
