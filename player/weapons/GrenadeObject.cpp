/*
 * Counts a fuse from each enabling and sends its own object damage once; `fired` blocks repeats
 * until OnEnable rearms it.
 */
#include "player/weapons/GrenadeObject.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void GrenadeObject::OnEnable() {
    startTime = Time::time;
    fired = false;
}

void GrenadeObject::Update() {
    if (fired || Time::time < startTime + fuseTimeAmt) return;
    fired = true;
    gameObject().SendMessage("ApplyDamage", explosiveHitPoints + 1.0f,
                             SendMessageOptions::DontRequireReceiver);
}
