#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/video/VideoPlayer.h"

/// The video of the last-kill sequence: it plays three times over, then hides itself and hands back to
/// the level (the last-bullet body shown facing the killed enemy). Its count is never reset, so shown
/// again in the same level it ends at its next pass.
class LastBulletVideoController : public Behaviour {
public:
    /// The level's step after the video; unset: nothing follows.
    static std::function<void()> afterBulletsVideo;

    /// The video player on this object (found when it starts if not set).
    Ref<VideoPlayer> player;
    /// Passes of the video seen so far.
    int count = 0;

    /// One pass of the video ended; the third ends the sequence.
    void LoopStarted(VideoPlayer& video);

    void Start() override;
    void OnDestroy() override;

private:
    int listener = 0;
};
