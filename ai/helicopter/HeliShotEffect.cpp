#include "ai/helicopter/HeliShotEffect.h"

#include "ai/helicopter/HeliShotPool.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void HeliShotEffect::Update() {
    age += Time::deltaTime;
    if (age < lifeTime) return;
    // A copy of the helicopter's pool waits for its next use; a one-off (the blast) goes.
    const Transform* holder = transform().parent();
    if (holder && holder->gameObject().GetComponent<HeliShotPool>())
        HeliShotPool::Return(gameObject());
    else
        Object::Destroy(&gameObject());
}
