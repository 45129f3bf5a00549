/*
 * Stateless helpers for sound, visibility, collision and removal. Those that need a component look
 * for it on the object itself and do nothing if it is missing, so callers need not check.
 */
#include "player/weapons/destructibles/DestructibleParts.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "player/pickups/PickupRemoval.h"

namespace DestructibleParts {

void PlayPitched(AudioSource* source, float low) {
    if (!source || !source->isActiveAndEnabled()) return;
    // With low 0.75 at half speed, the pitch lies between 0.375 and 0.5.
    source->SetPitch(Random::Range(low * Time::timeScale, Time::timeScale));
    source->Play();
}

void ShowRenderer(GameObject& object, bool shown) {
    if (auto* renderer = object.GetComponent<Renderer>()) renderer->SetEnabled(shown);
}

void EnableCollider(GameObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(enabled);
}

void RemoveWithStuckObjects(GameObject& object) {
    // Letting go must come first, since whatever is still attached would be destroyed along with
    // the object.
    FreePooledObjects(object);
    Object::Destroy(&object);
}

}  // namespace DestructibleParts
