#include "campaign/fail/RevivePlayerLoading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace {
constexpr float kLongestShown = 1.0e6f;
}  // namespace

void RevivePlayerLoading::OnEnable() {
    StartCoroutine("Countdown", Countdown(delay));
}

// A countdown switched off (not only hidden) stops as well, without failing anything.
void RevivePlayerLoading::OnDisable() {
    StopCoroutine("Countdown");
}

void RevivePlayerLoading::CloseButton() {
    Time::timeScale = 1.0f;
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->isLevelFailed = false;
        manager->LevelFailed();
    }
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

// Real seconds, since the game stands still behind the fail panel.
Routine RevivePlayerLoading::Countdown(float duration) {
    float elapsed = 0.0f;
    for (;;) {
        // A length of zero or less (or not a number) has nothing to count down.
        if (!(duration > 0.0f) || elapsed >= duration) {
            CloseButton();
            co_return;
        }
        elapsed += Time::unscaledDeltaTime;
        count = 1.0f - Mathf::Clamp01(elapsed / duration);
        if (fillImage) fillImage->SetFillAmount(count);
        // Whole seconds left, kept within what the label can show.
        const float secondsLeft = std::clamp(std::trunc(count * duration), 0.0f, kLongestShown);
        if (fillCount) fillCount->SetText(std::to_string(static_cast<int>(secondsLeft)));
        co_await NextFrame();
    }
}
