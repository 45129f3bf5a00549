#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

/// A spent shell (layer 12) landing on a moving platform goes back to its pool at once: pooled objects
/// are handed out again once inactive, and a shell riding a platform would only jitter.
inline void ReturnShellOnPlatform(const Collision& collision) {
    if (!collision.collider) return;
    GameObject& other = collision.collider->gameObject();
    if (other.layer == 12) other.SetActive(false);
}
