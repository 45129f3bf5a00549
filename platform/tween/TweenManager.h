#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

class Engine;

/// Runs every tween each frame in the running engine's Animation phase (hooked on the first tween), and
/// lets go of those that finished, were killed or lost their object.
class TweenManager {
public:
    /// Starts running a tween.
    static void Add(std::shared_ptr<Tween> tween);
    /// Takes a tween out of the frame's run because a sequence now drives it.
    static void Adopt(Tween& tween);
    /// Runs the tweens by this frame's time (the Animation phase calls this).
    static void Update();
    /// Tweens still running.
    static int ActiveCount();
    /// Stops every tween (optionally jumping each to its end first).
    static void KillAll(bool complete = false);
    /// No tweens, no hook (the engine calls this between tests).
    static void Reset();
};
