/*
 * Plays a badge's sound and its grow, hold and shrink sequence whenever the object is enabled.
 * OnEnable schedules the sound and starts Show, which runs Ease once for each phase toward the
 * shared target scale and finally deactivates the object.
 */
#include "player/hud/HeadShotAnim.h"

#include <algorithm>

#include "foundation/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace {
constexpr float kSoundDelay = 0.15f;
constexpr float kHold = 1.0f;
const Vector3 kShown{0.5f, 0.5f, 1.0f};
// Only the width differs from the shown scale, so the badge opens and closes sideways.
const Vector3 kSqueezed{0.0f, 0.5f, 1.0f};
}  // namespace

const MessageTable& HeadShotAnim::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("PlayBadgeSound", &HeadShotAnim::PlayBadgeSound)});
    return table;
}

void HeadShotAnim::OnEnable() {
    Invoke("PlayBadgeSound", kSoundDelay);
    once = false;
    newScale = kShown;
    // Two sequences running at once would both write the scale.
    if (showing) StopCoroutine(showing);
    showing = StartCoroutine("Show", Show());
}

void HeadShotAnim::OnDisable() {
    newScale = kSqueezed;
    // A badge hidden within the 0.15 s delay makes no sound.
    CancelInvoke("PlayBadgeSound");
}

void HeadShotAnim::PlayBadgeSound() {
    const AudioManager* sounds = AudioManager::instance.get();
    AudioSource* source = sounds ? sounds->otherAudioSource.get() : nullptr;
    if (source && _badgeSound && source->isActiveAndEnabled()) source->PlayOneShot(_badgeSound);
}

Routine HeadShotAnim::Show() {
    co_await Ease(_time);
    once = true;
    co_await WaitForSeconds(kHold);
    newScale = kSqueezed;
    co_await Ease(_time);
    gameObject().SetActive(false);
}

// Each frame the scale moves from where it is toward `newScale` by the share of the phase gone by.
Routine HeadShotAnim::Ease(float duration) {
    float elapsed = 0.0f;
    while (true) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        const float share = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // Easing from the current scale speeds up the approach: with shares 0.2, 0.4, 0.6, 0.8 and
        // 1, the distance left is 0.8, 0.48, 0.192, 0.038 and 0 of the first.
        transform().SetLocalScale(Vector3::Lerp(transform().localScale(), newScale, share));
        if (share >= 1.0f) co_return;
    }
}
