/*
 * Adds up unscaled frame time and hides the object at the limit.
 */
#include "campaign/hud/AlertTimeout.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void AlertTimeout::Update() {
    shownFor += Time::unscaledDeltaTime;
    if (shownFor >= seconds) gameObject().SetActive(false);
}
