#pragma once
#include "platform/math/Vector3.h"

class GameObject;

/// The greybox destructibles a level places, standing on the ground at `at`: a red "Explosive Barrel"
/// (200 damage within 7 m, its kills barrel kills), a "Wooden Crate" that shatters into splinters, and a
/// "Mine" with its trigger zone. Layout builders place them through these.
namespace DestructibleProps {
inline constexpr const char* kBarrelName = "Explosive Barrel";
inline constexpr const char* kCrateName = "Wooden Crate";
inline constexpr const char* kMineName = "Mine";
GameObject& Barrel(const Vector3& at);
GameObject& Crate(const Vector3& at);
GameObject& Mine(const Vector3& at);
}  // namespace DestructibleProps
