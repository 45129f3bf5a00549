#include "player/effects/PainFade.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/FPSPlayer.h"

void PainFade::Awake() {
    if (!painImageComponent) painImageComponent = GetComponent<Image>();
}

void PainFade::OnEnable() {
    // The player picks the flash's colour (with a touch of random alpha) just before it activates us.
    if (const FPSPlayer* player = FindObjectOfType<FPSPlayer>()) painColor = player->painFadeColor;
    FadeIn(painColor, fadeLength);
}

void PainFade::FadeIn(const Color& color, float length) {
    StopCoroutine("Fade");
    StartCoroutine("Fade", Fade(color, length));
}

Routine PainFade::Fade(Color color, float length) {
    float t = 0.0f;
    Color shown = color;
    for (;;) {
        shown.a = length > 0.0f ? color.a * Mathf::Max(0.0f, 1.0f - t / length) : 0.0f;
        if (painImageComponent) painImageComponent->SetColor(shown);
        if (t >= 3.0f * length) break;
        co_await NextFrame();
        t += Time::deltaTime * 1.15f;
    }
    // Off, so the next activation plays the flash again.
    gameObject().SetActive(false);
}
