#pragma once
#include <memory>

class Texture2D;

/// The greybox pictures of the enemy markers, drawn once and shared.
namespace MarkerIcons {
/// A diamond over the enemy's head.
std::shared_ptr<Texture2D> EnemyIcon();
/// A wedge pointing right (the direction arrow turns it).
std::shared_ptr<Texture2D> Arrow();
}  // namespace MarkerIcons
