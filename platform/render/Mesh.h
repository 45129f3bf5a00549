#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GpuResource.h"

/// The built-in shapes, sized like a unit cube: box 1 x 1 x 1, sphere of diameter 1, capsule and
/// cylinder 2 high and 1 across (upright along y), a 10 x 10 plane facing up, a 1 x 1 quad facing -z
/// (towards a camera that looks along +z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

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
    /// Replaces the triangles; indices past the vertex count are refused with an error.
    bool SetTriangles(std::vector<std::uint32_t> values);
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
    Bounds localBounds;
};
