#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/terrain/TerrainData.h"

class GameObject;
class Mesh;

/// A flat painted ground placed at its object's position (its corner; the area runs along +x and +z).
/// It answers which ground layers lie under a world point, and shows its paint as a grid of coloured
/// cells (each the weighted mix of its layers' colours) through a mesh renderer on its object, redrawn
/// after LateUpdate whenever the paint changed.
class Terrain : public Behaviour {
public:
    /// The painted ground (nullptr: no terrain to ask or show).
    std::shared_ptr<TerrainData> terrainData;

    /// The first enabled terrain on an active object, or nullptr.
    static Terrain* activeTerrain();
    /// The corner the terrain's area starts at (the object's position).
    Vector3 GetPosition() const;

    /// The alpha map cell under a world point (x across, y along z); false off the terrain's area.
    bool CellAt(const Vector3& worldPoint, int& x, int& y) const;
    /// Copies the layer weights under a world point into `out` (one per layer); false off the terrain
    /// or when `out` is too small.
    bool WeightsAt(const Vector3& worldPoint, std::span<float> out) const;
    /// The layer with the largest weight under a world point (the first on ties), or -1 off the terrain.
    int DominantLayerAt(const Vector3& worldPoint) const;

    /// Builds the ground's mesh now (LateUpdate does this when the paint changed).
    void RebuildMesh();
    /// The mesh showing the ground (nullptr before the first build).
    const std::shared_ptr<Mesh>& mesh() const { return groundMesh; }

    /// Joins the terrains that can be active, and shows its ground.
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;
    /// Redraws the ground after the paint changed.
    void LateUpdate() override;

private:
    std::shared_ptr<Mesh> groundMesh;
    const TerrainData* builtFrom = nullptr;
    std::uint32_t builtVersion = 0;
};

/// Makes an object with a terrain of this data, a mesh filter and an unlit mesh renderer, so the ground
/// shows at once.
GameObject& CreateTerrainObject(std::shared_ptr<TerrainData> data, std::string name = "Terrain");
