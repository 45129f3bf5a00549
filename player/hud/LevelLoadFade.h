#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

/// The full-screen fade of a level's start, and the fade out that ends in the campaign revive (and
/// precedes a restart). The overlay sits on layer 14, which world recentring leaves alone.
class LevelLoadFade : public Behaviour {
public:
    /// The overlay object and its image.
    Ref<GameObject> fadeObj;
    Ref<Image> fadeImage;
    /// The last fade asked for.
    Color fadeColor = Color::black;
    float fadeLength = 0.0f;
    bool fadingIn = false;

    /// Shows the overlay in `color` and fades it in (to clear) or out (to opaque) over `seconds`.
    void FadeAndLoadLevel(const Color& color, float seconds, bool fadeIn);
    /// Clears the overlay over `length` seconds, holding black for the level's first 0.8 s.
    Routine DoFadeIn(float length);
    /// Covers the screen over `length` seconds, then revives the player.
    Routine DoFadeOut(float length);

private:
    void Revive();
};
