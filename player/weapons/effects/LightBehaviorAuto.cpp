#include "player/weapons/effects/LightBehaviorAuto.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"

void LightBehaviorAuto::Start() {
    lightSource = GetComponent<Light>();
}

void LightBehaviorAuto::OnEnable() {
    startTime = Time::time;
}

// The cycle restarts once past its end; that frame still reads the curve just past the end.
void LightBehaviorAuto::Update() {
    const float now = Time::time;
    const float elapsed = now - startTime;
    if (elapsed > GraphScaleX) startTime = now;
    Light* light = lightSource.get();
    if (!light || GraphScaleX <= 0.0f || GraphScaleY == 0.0f) return;
    light->intensity = LightCurve.Evaluate(elapsed / GraphScaleX) / GraphScaleY;
}
