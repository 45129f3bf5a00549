#pragma once
#include <cstdint>

// The layer collision matrix behind Physics::IgnoreLayerCollision, read by the physics world.
namespace physics {

/// True when colliders on these layers touch (layers outside 0..31 never do).
bool LayersCollide(int layer1, int layer2);
/// Sets whether two layers touch.
void SetLayersCollide(int layer1, int layer2, bool collide);
/// Grows each time the matrix changes, so the world knows to re-filter its pairs.
std::uint64_t LayerMatrixVersion();
/// Every pair of layers touching again.
void ResetLayerMatrix();

}  // namespace physics
