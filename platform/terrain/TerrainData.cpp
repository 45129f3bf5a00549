/*
 * Stores the layer weights of a grid in one flat array and edits them cell by cell. Changing the
 * layers or the resolution changes the array's layout, so both discard the paint and start over
 * through Clear. Each successful edit raises `changes`, while rejected calls leave everything as
 * it was.
 */
#include "platform/terrain/TerrainData.h"

#include <algorithm>

// Weights of one cell lie side by side, and cells run row by row. With width 4 and 3 layers, cell
// (1, 2) starts at (2 * 4 + 1) * 3 = 27.
std::size_t TerrainData::Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           layerList.size();
}

void TerrainData::Clear() {
    // Guarantees at least one layer, so every cell has a first weight to set to 1 below.
    if (layerList.empty()) layerList.push_back({"Ground", Color::white});
    weights.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * layerList.size(),
                   0.0f);
    for (std::size_t at = 0; at < weights.size(); at += layerList.size())
        weights[at] = 1.0f;
    ++changes;
}

void TerrainData::SetLayers(std::vector<TerrainLayer> layers) {
    if (layers.size() > kMaxLayers) layers.resize(kMaxLayers);
    layerList = std::move(layers);
    Clear();
}

void TerrainData::SetAlphamapResolution(int newWidth, int newHeight) {
    width = std::clamp(newWidth, 1, kMaxResolution);
    height = std::clamp(newHeight, 1, kMaxResolution);
    Clear();
}

float TerrainData::GetWeight(int x, int y, int layer) const {
    if (x < 0 || y < 0 || x >= width || y >= height || layer < 0 || layer >= alphamapLayers()) return 0.0f;
    return weights[Index(x, y) + static_cast<std::size_t>(layer)];
}

bool TerrainData::SetWeights(int x, int y, std::span<const float> cell) {
    if (x < 0 || y < 0 || x >= width || y >= height || cell.size() != layerList.size()) return false;
    float total = 0.0f;
    for (float w : cell)
        total += std::max(0.0f, w);
    // Negative weights count as zero and the rest are scaled to sum to 1: {2, -1, 2} becomes {0.5,
    // 0, 0.5}. With nothing positive, the first layer takes the whole cell.
    float* out = &weights[Index(x, y)];
    for (std::size_t i = 0; i < cell.size(); ++i)
        out[i] = total > 0.0f ? std::max(0.0f, cell[i]) / total : (i == 0 ? 1.0f : 0.0f);
    ++changes;
    return true;
}

bool TerrainData::Paint(int x, int y, int layer) {
    if (x < 0 || y < 0 || x >= width || y >= height || layer < 0 || layer >= alphamapLayers()) return false;
    float* out = &weights[Index(x, y)];
    std::fill(out, out + layerList.size(), 0.0f);
    out[layer] = 1.0f;
    ++changes;
    return true;
}

bool TerrainData::GetAlphamaps(int x, int y, int blockWidth, int blockHeight, std::span<float> out) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width ||
        y + blockHeight > height)
        return false;
    // Floats in one row of the block. A 2 by 2 block with 3 layers has rows of 6 and needs room
    // for 12.
    const std::size_t row = static_cast<std::size_t>(blockWidth) * layerList.size();
    if (out.size() < row * static_cast<std::size_t>(blockHeight)) return false;
    for (int r = 0; r < blockHeight; ++r)
        std::copy_n(&weights[Index(x, y + r)], row, out.begin() + static_cast<std::ptrdiff_t>(row) * r);
    return true;
}
