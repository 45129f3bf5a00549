#include "player/world/MovingPlatform.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "player/world/PlatformShells.h"

void MovingPlatform::Update() {
    if (!pointA || !pointB) return;
    const float z = transform().position().z;
    if (z < pointA->position().z) direction = 1.0f;
    if (z > pointB->position().z) direction = -1.0f;
    // Speeds are set per sixtieth of a second, so a run takes as long at any frame rate.
    transform().SetPosition(transform().position() +
                            Vector3(-1.0f, 0.0f, 1.0f) * (direction * speed * Time::deltaTime * 60.0f));
}

void MovingPlatform::OnCollisionEnter(const Collision& collision) {
    ReturnShellOnPlatform(collision);
}
