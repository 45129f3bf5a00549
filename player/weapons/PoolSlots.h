#pragma once

/// The pool indices the weapon set uses (the scene's pool registry is laid out in this order). Index 0 is
/// the one-shot sound emitters every part of the game plays through.
namespace PoolSlots {
constexpr int kSounds = 0;
constexpr int kPistolShells = 1;
constexpr int kRifleShells = 2;
constexpr int kShotgunShells = 3;
constexpr int kSniperShells = 4;
constexpr int kGrenades = 5;
constexpr int kArrows = 6;
constexpr int kBulletMarks = 7;
constexpr int kCount = 8;
}  // namespace PoolSlots
