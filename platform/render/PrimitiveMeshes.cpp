/*
 * Generates the built-in shapes and shares one mesh per type. Each shape function fills a Builder:
 * the round ones pass a profile to Revolve, the flat-sided ones lay out quads. The Builder orients
 * triangles by their vertices' normals, so a shape must supply correct normals but need not care
 * about winding. CreatePrimitive moves the finished arrays into a mesh, and Primitive keeps the
 * first one made for each type.
 */
#include <array>
#include <cstdint>
#include <map>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace {
// The three vertex arrays grow together through Add, so one index names the same vertex in all of
// them.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Quads given in any order are turned so that each triangle faces along its vertices' normals.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The split runs along a-c, so the corners must follow the outline, in either direction.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        // Only the sign matters, so nothing is normalized. Corners (0,0,0), (1,0,0), (0,1,0) give
        // face (0,0,1); with normals of (0,0,-1) the dot product is -3 and two corners swap.
        if (Vector3::Dot(face, wanted) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
};

// One point of the outline with its own normal, so two outlines can meet at a place and still be
// shaded with a hard edge.
struct ProfilePoint {
    float radius, y, normalRadius, normalY;
};

// A surface of revolution about the y axis: each profile point becomes a ring of vertices.
void Revolve(Builder& out, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices are offset by what is already there, since a shape may call this several times.
    const std::uint32_t first = static_cast<std::uint32_t>(out.positions.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        // One vertex more than there are segments: the last repeats the first position with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = Mathf::Cos(phi);
            const float s = Mathf::Sin(phi);
            out.Add({p.radius * c, p.y, p.radius * s},
                    Vector3(p.normalRadius * c, p.normalY, p.normalRadius * s),
                    {static_cast<float>(j) / static_cast<float>(segments),
                     static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
        }
    }
    const std::uint32_t ring = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // With 24 segments a ring has 25 vertices, so i = 1, j = 2 gives a = first + 27, and b
            // = first + 52 is the same angle on the next ring.
            const std::uint32_t a = first + i * ring + j;
            const std::uint32_t b = a + ring;
            // Rings of zero radius (poles, disc centres) give one real triangle per quad.
            if (profile[i].radius > 0.0f) out.Triangle(a, a + 1, b + 1);
            // If the next ring is a single point, b and b + 1 coincide and this triangle would
            // have no area.
            if (profile[i + 1].radius > 0.0f) out.Triangle(a, b + 1, b);
        }
    }
}

void Box(Builder& out) {
    // Each face: outward normal n, and the face's right (u) and up (v) seen from outside.
    const std::array<std::array<Vector3, 3>, 6> faces{{
        {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
    }};
    // Faces share no vertices, because normals and uvs differ at the edges: 24 vertices for 8
    // corners. For the +z face the first corner is (0.5, -0.5, 0.5).
    for (const auto& [n, u, v] : faces) {
        const Vector3 c = n * 0.5f;
        const std::uint32_t a = out.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const std::uint32_t b = out.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        const std::uint32_t d = out.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const std::uint32_t e = out.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        out.Quad(a, b, d, e);
    }
}

void Sphere(Builder& out) {
    constexpr int kRings = 16;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= kRings; ++i) {
        // Goes from the bottom pole (t = 0, y = -0.5) over the equator (i = 8, radius 0.5) to the
        // top pole. The normal is the position doubled, which has length 1.
        const float t = Mathf::PI * static_cast<float>(i) / kRings;
        profile.push_back({0.5f * Mathf::Sin(t), -0.5f * Mathf::Cos(t), Mathf::Sin(t), -Mathf::Cos(t)});
    }
    // The sine of a rounded pi is not exactly zero, and Revolve compares the radius with zero to
    // recognise a pole.
    profile.front().radius = profile.back().radius = 0.0f;
    Revolve(out, profile, 24);
}

void Capsule(Builder& out) {
    constexpr int kHalfRings = 8;
    std::vector<ProfilePoint> profile;
    for (int half = 0; half < 2; ++half) {
        const float centre = half == 0 ? -0.5f : 0.5f;
        for (int i = 0; i <= kHalfRings; ++i) {
            // The lower half covers 0 to a quarter turn, the upper half the next quarter. Both
            // include the equator, giving rings at y = -0.5 and y = 0.5, and the strip Revolve
            // puts between them is the straight wall. The total height is 2.
            const float t = Mathf::PI * 0.5f * static_cast<float>(i + half * kHalfRings) / kHalfRings;
            profile.push_back(
                {0.5f * Mathf::Sin(t), centre - 0.5f * Mathf::Cos(t), Mathf::Sin(t), -Mathf::Cos(t)});
        }
    }
    profile.front().radius = profile.back().radius = 0.0f;
    Revolve(out, profile, 24);
}

void Cylinder(Builder& out) {
    // Wall and caps are separate surfaces, so the rim has vertices with sideways normals and
    // others with upright ones, which keeps the edge sharp.
    Revolve(out, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, 24);
    Revolve(out, {{0.0f, -1.0f, 0.0f, -1.0f}, {0.5f, -1.0f, 0.0f, -1.0f}}, 24);
    Revolve(out, {{0.5f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}}, 24);
}

void Plane(Builder& out) {
    constexpr int kCells = 10;
    // 11 by 11 vertices span 10 by 10 units, from (5, 5) with uv (1, 1) down to (-5, -5) with uv
    // (0, 0).
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            out.Add({5.0f - static_cast<float>(j), 0.0f, 5.0f - static_cast<float>(i)}, Vector3::up,
                    {1.0f - static_cast<float>(j) / kCells, 1.0f - static_cast<float>(i) / kCells});
    for (std::uint32_t i = 0; i < kCells; ++i) {
        for (std::uint32_t j = 0; j < kCells; ++j) {
            // Rows are 11 vertices long: for i = 1, j = 2 the corners are 13, 14, 25 and 24, in
            // order around the cell.
            const std::uint32_t a = i * (kCells + 1) + j;
            out.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    }
}

// One pair of triangles with a single normal, so it has a front on one side only.
void Quad(Builder& out) {
    const Vector3 n = Vector3::back;
    const std::uint32_t a = out.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t b = out.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    const std::uint32_t c = out.Add({0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t d = out.Add({0.5f, -0.5f, 0}, n, {1, 0});
    out.Quad(a, b, c, d);
}

const char* NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Primitive";
}
}  // namespace

// Builds a new mesh on each call, so its caller can change the result without affecting users of
// the cached one.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Box:
            Box(b);
            break;
        case PrimitiveType::Sphere:
            Sphere(b);
            break;
        case PrimitiveType::Capsule:
            Capsule(b);
            break;
        case PrimitiveType::Cylinder:
            Cylinder(b);
            break;
        case PrimitiveType::Plane:
            Plane(b);
            break;
        case PrimitiveType::Quad:
            Quad(b);
            break;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = NameOf(type);
    mesh->SetVertices(std::move(b.positions));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUV(std::move(b.uvs));
    mesh->SetTriangles(std::move(b.triangles));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built-in shapes are immutable and live for the whole run, as assets do.
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    // A type not seen before gets an empty pointer here, which is what marks it as still to be
    // built.
    auto& slot = cache[type];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}
