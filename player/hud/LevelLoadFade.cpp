/*
 * Fades a full-screen overlay to clear or to opaque and, after going opaque, restores the player.
 * FadeAndLoadLevel shows the overlay and starts one of two coroutines. The fade out calls Revive
 * while the screen is covered, waits, then hides the overlay and starts the level manager's
 * countdown.
 */
#include "player/hud/LevelLoadFade.h"

#include "campaign/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"

namespace {
constexpr int kFadeLayer = 14;
constexpr float kLoadHold = 0.8f;
constexpr float kReviveHealth = 100.0f;
constexpr float kCountdownDelay = 1.0f;

void SetAlpha(Image* image, const Color& color, float alpha) {
    if (!image) return;
    Color c = color;
    c.a = alpha;
    image->SetColor(c);
}

// The level manager's panels, as far as this build's manager has them.
template <class Manager>
void ShowGamePlayPanel(Manager& manager) {
    // The check depends on the template parameter, so a manager type without this member still
    // compiles and the call is dropped.
    if constexpr (requires { manager.gamePlayPanel->SetActive(true); })
        if (manager.gamePlayPanel) manager.gamePlayPanel->SetActive(true);
}

template <class Manager>
void StartCountdown(Manager& manager) {
    if constexpr (requires { manager.isLevelFailed = false; }) manager.isLevelFailed = false;
    if constexpr (requires { manager.countdownPanel->SetActive(true); })
        if (manager.countdownPanel) manager.countdownPanel->SetActive(true);
}
}  // namespace

void LevelLoadFade::FadeAndLoadLevel(const Color& color, float seconds, bool fadeIn) {
    fadeColor = color;
    fadeLength = seconds;
    fadingIn = fadeIn;
    if (fadeObj) {
        fadeObj->layer = kFadeLayer;
        fadeObj->SetActive(true);
    }
    if (fadeImage) fadeImage->SetColor(color);
    // Both are stopped whichever way the new fade goes, since an older one would keep writing the
    // same image's alpha.
    StopCoroutine("DoFadeIn");
    StopCoroutine("DoFadeOut");
    if (fadeIn)
        StartCoroutine("DoFadeIn", DoFadeIn(seconds));
    else
        StartCoroutine("DoFadeOut", DoFadeOut(seconds));
}

Routine LevelLoadFade::DoFadeIn(float length) {
    float t = 0.0f;
    for (;;) {
        // The fade's clock stands still until the hold is over, so the image keeps the full colour
        // set by the caller.
        if (Time::timeSinceLevelLoad > kLoadHold) {
            // With a length of 2 s, 0.5 s into the fade gives an alpha of 0.75; a length of zero
            // clears at once.
            SetAlpha(fadeImage.get(), fadeColor, length > 0.0f ? Mathf::Clamp01(1.0f - t / length) : 0.0f);
            if (t >= length) break;
            t += Time::deltaTime;
        }
        co_await NextFrame();
    }
    if (fadeObj) fadeObj->SetActive(false);
}

Routine LevelLoadFade::DoFadeOut(float length) {
    // The image's present colour is faded, not the last one asked for, unless there is no image.
    const Color own = fadeImage ? fadeImage->color() : fadeColor;
    SetAlpha(fadeImage.get(), own, 0.0f);
    float t = 0.0f;
    for (;;) {
        t += Time::deltaTime;
        SetAlpha(fadeImage.get(), own, length > 0.0f ? Mathf::Clamp01(t / length) : 1.0f);
        if (t >= length) break;
        co_await NextFrame();
    }
    // Runs at full cover, so the change of panel and health is hidden.
    Revive();
    // Counted in real seconds, so the game's time scale does not stretch this wait.
    co_await WaitForSecondsRealtime(kCountdownDelay);
    if (fadeObj) fadeObj->SetActive(false);
    if (GameManager* manager = GameManager::Instance.get()) StartCountdown(*manager);
}

void LevelLoadFade::Revive() {
    if (SceneManager::GetActiveScene().name == "Game")
        if (GameManager* manager = GameManager::Instance.get()) ShowGamePlayPanel(*manager);
    FPSPlayer* player = FindObjectOfType<FPSPlayer>();
    if (!player) return;
    player->hitPoints = kReviveHealth;
    // The look may have been switched off before the revive, and the player needs it to go on.
    if (player->MouseLookComponent) player->MouseLookComponent->SetEnabled(true);
    if (Rigidbody* body = player->GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
}
