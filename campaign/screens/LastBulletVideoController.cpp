/*
 * Counts the player's end-of-pass events from start to destruction; the third hides the object and
 * then calls the shared step that follows.
 */
#include "campaign/screens/LastBulletVideoController.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

std::function<void()> LastBulletVideoController::afterBulletsVideo;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LastBulletVideoController",
                           [] { LastBulletVideoController::afterBulletsVideo = nullptr; }),
     true);
}  // namespace

void LastBulletVideoController::Start() {
    if (!player) player = GetComponent<VideoPlayer>();
    if (!player) return;
    Ref<LastBulletVideoController> self = this;
    listener = player->loopPointReached.AddListener([self](VideoPlayer& video) {
        if (self) self->LoopStarted(video);
    });
}

void LastBulletVideoController::OnDestroy() {
    // Zero means Start never added a listener, so there is nothing to remove.
    if (player && listener != 0) player->loopPointReached.RemoveListener(listener);
}

void LastBulletVideoController::LoopStarted(VideoPlayer& /*video*/) {
    // The value before the increment is tested: 0 and 1 return, 2 ends the sequence.
    const int seen = count++;
    if (seen < 2) return;
    gameObject().SetActive(false);
    if (afterBulletsVideo) afterBulletsVideo();
}
