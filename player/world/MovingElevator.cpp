/*
 * Drives a lift vertically between its start height and pointB, and stays still without a pointB.
 */
#include "player/world/MovingElevator.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "player/world/PlatformShells.h"

void MovingElevator::Start() {
    pointA = transform().position();
}

void MovingElevator::Update() {
    if (!pointB) return;
    const float y = transform().position().y;
    // Direction is set by which end was passed, not toggled, so a frame spent beyond an end cannot
    // flip it back.
    if (y > pointB->position().y) direction = -1.0f;
    if (y < pointA.y) direction = 1.0f;
    transform().SetPosition(transform().position() +
                            Vector3::up * (direction * speed * Time::deltaTime * 60.0f));
}

void MovingElevator::OnCollisionEnter(const Collision& collision) {
    ReturnShellOnPlatform(collision);
}
