#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/time/Routine.h"

/// The head-shot badge: each time its object is shown it sounds (0.15 s later), grows to full size over
/// `_time`, holds 1 s, shrinks away over `_time` (widths eased from the current size each frame) and hides
/// its object. It is left squeezed to no width, so the next showing grows from nothing.
class HeadShotAnim : public Behaviour {
public:
    /// Seconds of each of the grow and shrink phases.
    float _time = 0.25f;
    AudioClipRef _badgeSound;
    /// The scale the running phase eases toward.
    Vector3 newScale;
    /// The hold has started.
    bool once = false;

    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    void PlayBadgeSound();

private:
    Routine Show();
    Routine Ease(float duration);
    Coroutine showing;
};
