/*
 * Gives a sprite a random drift, spin and lifetime at its start, then moves it by a fixed amount
 * per physics step.
 */
#include "campaign/intros/ParachuteSprite.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

void ParachuteSprite::Start() {
    speed = Random::Range(0.35f, 0.5f);
    rotSpeed = Random::Range(-3.5f, 3.5f);
    Destroy(gameObject(), Random::Range(3.0f, 5.5f));
}

void ParachuteSprite::FixedUpdate() {
    transform().Rotate(Vector3(0.0f, rotSpeed, 0.0f));
    transform().SetPosition(transform().position() + Vector3::forward * speed);
}
