#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Image;

/// The red flash of a hit: activating its object replays it; it switches the object off when done.
class PainFade : public Behaviour {
public:
    Ref<Image> painImageComponent;
    /// The flash the next activation plays (its alpha is the peak) and its length.
    Color painColor = Color(0.7f, 0.0f, 0.0f, 0.3f);
    float fadeLength = 0.75f;

    void Awake() override;
    void OnEnable() override;
    /// Fades `color` from its alpha to clear; done at 3 × `fadeLength` (time runs 1.15 × fast).
    void FadeIn(const Color& color, float length);

private:
    Routine Fade(Color color, float length);
};
