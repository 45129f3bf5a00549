#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"

/// The player behind a collider tagged "Player" (world objects react to nothing else), or nullptr.
inline FPSPlayer* PlayerOf(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag("Player")) return nullptr;
    return object.GetComponent<FPSPlayer>();
}

/// The motor behind a collider tagged "Player", or nullptr.
inline FPSRigidBodyWalker* MotorOf(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag("Player")) return nullptr;
    return object.GetComponent<FPSRigidBodyWalker>();
}
