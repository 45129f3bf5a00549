#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GpuResource.h"

/// The built-in shapes, sized like a unit cube: box 1 x 1 x 1, sphere of diameter 1, capsule and
/// cylinder 2 high and 1 across (upright along y), a 10 x 10 plane facing up, a 1 x 1 quad facing -z
/// (towards a camera that looks along +z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

/// A run of a mesh's triangle list drawn with one material: `indexCount` indices from `firstIndex`.
struct SubMesh {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

class Mesh;

/// One mesh put into a combined mesh (Mesh::CombineMeshes).
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    /// Its sub-mesh taken, or -1 for all of them.
    int subMeshIndex = -1;
    /// From its space to the combined mesh's.
    Matrix4x4 transform = Matrix4x4::identity;
};

/// Triangles with per-vertex normals, texture coordinates and colours. Shared between renderers through
/// std::shared_ptr; changing the arrays goes through the setters, which mark the mesh changed.
class Mesh : public GpuResource {
public:
    /// A name for logs.
    std::string name;

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<Color>& colors() const { return colorList; }
    /// Three vertex indices per triangle; clockwise seen from the front (left-handed world).
    const std::vector<std::uint32_t>& triangles() const { return indices; }
    /// Box around the vertices in the mesh's own space.
    const Bounds& bounds() const { return localBounds; }

    /// Replaces the vertices (and recomputes the bounds).
    void SetVertices(std::vector<Vector3> values);
    /// Replaces the normals (one per vertex, or none).
    void SetNormals(std::vector<Vector3> values);
    /// Replaces the texture coordinates (one per vertex, or none).
    void SetUV(std::vector<Vector2> values);
    /// Replaces the vertex colours (one per vertex, or none: white).
    void SetColors(std::vector<Color> values);
    /// Replaces the triangles, as one sub-mesh; indices past the vertex count are refused with an error.
    bool SetTriangles(std::vector<std::uint32_t> values);
    /// Sub-meshes, each drawn with its own material of the renderer; at least one (without a list set,
    /// the whole triangle list is the one).
    int subMeshCount() const { return parts.empty() ? 1 : static_cast<int>(parts.size()); }
    /// Sub-mesh `index`, 0..subMeshCount() - 1 (an index out of range gives an empty run).
    SubMesh GetSubMesh(int index) const;
    /// Splits the triangle list into runs; each must hold whole triangles inside the list, else the
    /// list is refused with an error and the old one kept. An empty list makes the whole one again.
    bool SetSubMeshes(std::vector<SubMesh> values);
    /// Replaces every array with the parts' vertices and triangles, moved by their transforms when
    /// `useMatrices` (normals turned alongside; mirroring transforms keep the triangles' front faces).
    /// `mergeSubMeshes` makes one sub-mesh of all; otherwise each part's sub-mesh stays its own. Arrays
    /// some parts lack are filled with neutral values (up normals, zero uv, white) when others have them.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);
    /// Flat-ish normals from the triangles (area-weighted average at shared vertices).
    void RecalculateNormals();
    /// Recomputes the bounds from the vertices.
    void RecalculateBounds();
    /// Empties every array.
    void Clear();

    /// The shared mesh of a built-in shape (made once, then reused).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    /// A fresh mesh of a built-in shape, for code that edits its copy.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector2> uvList;
    std::vector<Color> colorList;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> parts;
    Bounds localBounds;
};
