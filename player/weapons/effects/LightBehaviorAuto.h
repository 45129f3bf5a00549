#pragma once
#include "platform/animation/KeyframeCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Light;

/// A muzzle-flash light driven by a curve: over each cycle of `GraphScaleX` seconds its intensity is
/// the curve at the cycle's share, divided by `GraphScaleY`.
class LightBehaviorAuto : public Behaviour {
public:
    KeyframeCurve<float> LightCurve;
    float GraphScaleX = 1.0f;
    float GraphScaleY = 1.0f;
    float startTime = 0.0f;
    Ref<Light> lightSource;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};
