#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class GameObject;
class Renderer;
class Transform;

/// A bullet mark: fully visible for `markDuration` seconds, then fading out over one second, and back in
/// its pool ring (its holder under the pool, switched off) `markDuration` seconds after it began to fade.
class FadeOutDecals : public Behaviour {
public:
    /// End of the full-visibility period (game time).
    float startTime = 0.0f;
    /// Seconds a mark shows fully, and seconds from then until it is recycled.
    int markDuration = 10;
    Ref<Renderer> RendererComponent;
    Color tempColor;
    /// The pooled holder the mark rides on.
    Ref<GameObject> parentObj;
    Ref<Transform> parentObjTransform;
    Ref<Transform> myTransform;
    /// The mark's own size when it was made; each use starts from it.
    Vector3 restScale = Vector3::one;

    void Awake() override;
    /// Restarts the mark's visibility: fully shown from now for `markDuration` seconds.
    void InitializeDecal();
    void Update() override;

private:
    void Recycle();
    bool live = false;
};
