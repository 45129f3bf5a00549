#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

/// One ground texture a terrain is painted with; drawn as a plain colour.
struct TerrainLayer {
    /// The ground's name ("Grass", "Stone", ...).
    std::string name;
    /// The colour the terrain shows where this layer lies.
    Color color = Color::white;
};

/// A terrain's painted ground: a grid of cells (the alpha map, width × height) over the terrain's area,
/// each holding one weight per layer; the weights of a cell add up to 1. Cell (x, y) covers the x-th
/// column along the world's x axis and the y-th row along its z axis, from the terrain's corner.
class TerrainData {
public:
    /// The largest alpha map side accepted.
    static constexpr int kMaxResolution = 1024;
    /// The most layers kept.
    static constexpr int kMaxLayers = 16;

    /// The area covered, in metres: x across, y the height range (unused: the ground is flat), z deep.
    Vector3 size{100.0f, 0.0f, 100.0f};

    /// Uses these layers and clears the paint (every cell all the first layer). Extra layers past
    /// kMaxLayers are dropped.
    void SetLayers(std::vector<TerrainLayer> layers);
    /// The layers, in weight order.
    const std::vector<TerrainLayer>& terrainLayers() const { return layerList; }
    /// Sets the grid's size (each side 1..kMaxResolution) and clears the paint.
    void SetAlphamapResolution(int width, int height);
    /// Cells across (along x).
    int alphamapWidth() const { return width; }
    /// Cells deep (along z).
    int alphamapHeight() const { return height; }
    /// Weights per cell.
    int alphamapLayers() const { return static_cast<int>(layerList.size()); }

    /// The weight of `layer` in cell (x, y); 0 outside the grid.
    float GetWeight(int x, int y, int layer) const;
    /// Sets cell (x, y)'s weights (one per layer, scaled to add up to 1; all zero or negative means all
    /// the first layer). False outside the grid or for the wrong number of weights.
    bool SetWeights(int x, int y, std::span<const float> weights);
    /// Paints cell (x, y) all one layer. False outside the grid or for an unknown layer.
    bool Paint(int x, int y, int layer);
    /// Copies the weights of a block of cells, row by row, then cell by cell, then layer by layer
    /// (height × width × layers values). False (nothing copied) when the block leaves the grid or
    /// `out` is too small.
    bool GetAlphamaps(int x, int y, int blockWidth, int blockHeight, std::span<float> out) const;
    /// Counts changes, so a terrain knows to draw its ground again.
    std::uint32_t version() const { return changes; }

private:
    std::size_t Index(int x, int y) const;
    void Clear();

    std::vector<TerrainLayer> layerList{TerrainLayer{"Ground", Color::white}};
    std::vector<float> weights = std::vector<float>(1, 1.0f);
    int width = 1;
    int height = 1;
    std::uint32_t changes = 0;
};
