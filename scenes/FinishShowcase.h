#pragma once

/// Two shows of "WorldObjectsLevel" for a window: soldiers stand round the level's barrel and one far
/// off; the barrel goes off, then the far one is finished by the kill camera ("KillCameraShowcase") or
/// by the last bullet ("BulletCameraShowcase"), as the level's last enemy would be.
namespace FinishShowcase {
inline constexpr const char* kKillCameraScene = "KillCameraShowcase";
inline constexpr const char* kBulletCameraScene = "BulletCameraShowcase";
void Register();
}  // namespace FinishShowcase
