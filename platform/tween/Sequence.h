#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

/// Tweens one after another (and side by side), run as one: a sequence has its own delay, loops and
/// completion, and its parts no longer run on their own. A callback placed in it runs each time the
/// sequence passes it.
class Sequence : public Tween {
public:
    Sequence();

    /// Adds a tween after everything so far.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    /// Adds a tween starting with the last one appended.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    /// Adds a tween at a time from the sequence's start.
    Sequence& Insert(float at, const std::shared_ptr<Tween>& tween);
    /// Adds a pause.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the current end.
    Sequence& AppendCallback(std::function<void()> callback);

protected:
    void Apply(float progress) override;

private:
    struct Part {
        float start;
        std::shared_ptr<Tween> tween;
    };
    void Add(float start, const std::shared_ptr<Tween>& tween);
    std::vector<Part> parts;
    float end = 0.0f;
    float lastStart = 0.0f;
    float lastTime = 0.0f;
};
