#include "player/hud/LevelLoadFade.h"

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

void LevelLoadFade::FadeAndLoadLevel(const Color& color, float seconds, bool fadeIn) {
    fadeColor = color;
    fadeLength = seconds;
    fadingIn = fadeIn;
    if (fadeObj) fadeObj->SetActive(true);
    StopCoroutine("Fade");
    StartCoroutine("Fade", Fade());
}

Routine LevelLoadFade::Fade() {
    // Real time, so a paused or slowed game still fades.
    const float start = Time::unscaledTime;
    for (;;) {
        const float t = fadeLength > 0.0f ? Mathf::Clamp01((Time::unscaledTime - start) / fadeLength) : 1.0f;
        if (fadeImage) {
            Color c = fadeColor;
            c.a = fadeColor.a * (fadingIn ? 1.0f - t : t);
            fadeImage->SetColor(c);
        }
        if (t >= 1.0f) break;
        co_await NextFrame();
    }
    if (fadingIn && fadeObj) fadeObj->SetActive(false);
}
