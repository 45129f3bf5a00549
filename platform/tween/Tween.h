#pragma once
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

/// How a looping tween starts each new cycle.
enum class LoopType {
    /// From the start again.
    Restart,
    /// Back the other way, then forward again.
    Yoyo,
};

/// A change over time: after its delay, `duration` seconds of eased progress, repeated `loops` times.
/// Runs each frame in the engine's Animation phase on game time (or on real time when unscaled), and
/// stops by itself once the object it is linked to is destroyed. Setters return the tween for chaining:
/// `Tweens::Move(t, to, 0.3f)->SetEase(Ease::OutQuad).OnComplete(done);`
class Tween {
public:
    virtual ~Tween() = default;

    /// Seconds waited before the first cycle starts.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease value);
    /// Number of cycles (-1: forever) and how each new one begins.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time, ignoring the time scale (pause menus).
    Tween& SetUnscaled(bool value = true);
    /// Called once when the last cycle ends (not when killed).
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween when this object is destroyed (set by the helpers that take an object).
    Tween& SetLink(const Object& object);

    /// Stops it; with `complete`, it first jumps to its end and reports completion.
    void Kill(bool complete = false);
    /// Freezes and resumes it.
    void Pause() { paused = true; }
    void Play() { paused = false; }
    /// Running (not finished, not killed, linked object alive).
    bool IsActive() const;
    bool IsPaused() const { return paused; }
    /// Seconds of one cycle, and of the whole tween with its delay (infinite for endless loops).
    float duration() const { return cycle; }
    float TotalDuration() const;
    /// Seconds run so far, counting the delay.
    float Elapsed() const { return elapsed; }

    /// Moves the tween to `time` seconds from its start and applies it (the manager and sequences call
    /// this); reaching the end completes it.
    void Goto(float time);
    /// Runs it on by a frame of scaled or unscaled time, as it asks.
    void Advance(float scaledDelta, float unscaledDelta);
    /// Back to its start (the start values shown if it had begun), without any callback: a sequence
    /// starting its next cycle.
    void Rewind();

protected:
    explicit Tween(float seconds);
    /// Changes the length of one cycle (sequences grow as parts are added).
    void SetCycle(float seconds) { cycle = seconds; }
    /// Reads the start values, when the first cycle begins.
    virtual void Begin() {}
    /// Shows the tween at eased progress `progress` (0 start, 1 end).
    virtual void Apply(float progress) = 0;

private:
    friend class TweenManager;
    float cycle;
    float delay = 0.0f;
    float elapsed = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool begun = false;
    long lastCycle = 0;
    bool finished = false;
    bool killed = false;
    bool nested = false;
    std::function<void()> onComplete;
    std::shared_ptr<const LifeToken> link;
};

/// Changes one value from what it is when the tween begins to `end`.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end, float seconds)
        : Tween(seconds), getter(std::move(get)), setter(std::move(set)), to(end) {}

protected:
    void Begin() override { from = getter(); }
    void Apply(float p) override { setter(from + (to - from) * p); }

private:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to;
};
