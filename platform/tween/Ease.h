#pragma once

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    /// Overshoots a little, then settles (pop-in panels).
    OutBack,
    /// Bounces at the end (dropped items, medals).
    OutBounce,
};

/// Progress along the ease for a time fraction t in 0..1 (0 at 0, 1 at 1; OutBack passes 1 on the way).
float EaseValue(Ease ease, float t);
