#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

/// Holds the mesh of an object; its MeshRenderer draws it.
class MeshFilter : public Component {
public:
    /// The mesh (shared with other filters); nullptr draws nothing.
    std::shared_ptr<Mesh> mesh;

    MeshFilter() = default;
    /// A filter holding this mesh.
    explicit MeshFilter(std::shared_ptr<Mesh> shape) : mesh(std::move(shape)) {}
};

/// Draws the mesh of the object's MeshFilter at the object's pose, each sub-mesh with its material.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    /// A renderer with this shared material.
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    Bounds bounds() const override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    const Mesh* FindMesh() const;
    mutable Ref<MeshFilter> filter;
};

/// Makes an object with a mesh filter holding a built-in shape and a mesh renderer of that colour (lit).
GameObject& CreatePrimitiveObject(PrimitiveType type, const Color& color = Color::white,
                                  std::string name = "");
/// The world box around a box given in an object's own space.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);
