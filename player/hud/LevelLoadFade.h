#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

/// The full-screen fade of a level's start and restart. So far the fade itself; what a finished fade
/// out does (reviving the player, reloading) comes with the level helpers.
class LevelLoadFade : public Behaviour {
public:
    /// The overlay object and its image.
    Ref<GameObject> fadeObj;
    Ref<Image> fadeImage;
    /// The last fade asked for.
    Color fadeColor = Color::black;
    float fadeLength = 0.0f;
    bool fadingIn = false;

    /// Fades from `color` to clear (`fadeIn`) or from clear to `color` over `seconds` of real time.
    void FadeAndLoadLevel(const Color& color, float seconds, bool fadeIn);

private:
    Routine Fade();
};
