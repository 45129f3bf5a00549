/*
 * Keeps which of the 32 layers touch as a symmetric table of bits, with a version number that
 * rises on changes and resets so a reader can tell its copy is out of date.
 */
#include "platform/physics/LayerMatrix.h"

#include <array>

namespace physics {
namespace {

constexpr int kLayers = 32;

struct Matrix {
    // Row n holds a bit per layer that layer n touches.
    std::array<std::uint32_t, kLayers> rows;
    std::uint64_t version = 1;
    Matrix() { rows.fill(~0u); }
};

Matrix& Current() {
    static Matrix matrix;
    return matrix;
}

bool Valid(int layer) {
    return layer >= 0 && layer < kLayers;
}

}  // namespace

bool LayersCollide(int layer1, int layer2) {
    if (!Valid(layer1) || !Valid(layer2)) return false;
    return (Current().rows[layer1] >> layer2) & 1u;
}

void SetLayersCollide(int layer1, int layer2, bool collide) {
    if (!Valid(layer1) || !Valid(layer2) || LayersCollide(layer1, layer2) == collide) return;
    Matrix& m = Current();
    if (collide) {
        // Both rows change together: layers 3 and 5 set bit 5 of row 3 and bit 3 of row 5, so
        // argument order never matters.
        m.rows[layer1] |= 1u << layer2;
        m.rows[layer2] |= 1u << layer1;
    } else {
        m.rows[layer1] &= ~(1u << layer2);
        m.rows[layer2] &= ~(1u << layer1);
    }
    m.version++;
}

std::uint64_t LayerMatrixVersion() {
    return Current().version;
}

void ResetLayerMatrix() {
    Matrix& m = Current();
    m.rows.fill(~0u);
    // Counts on instead of returning to 1, so a version seen before the reset cannot match again.
    m.version++;
}

}  // namespace physics
