#include "platform/tween/Sequence.h"

#include "platform/math/Mathf.h"
#include "platform/tween/TweenManager.h"

namespace {
// A call as a tween of no length: it completes, and calls, whenever its sequence passes it.
class CallbackTween : public Tween {
public:
    explicit CallbackTween(std::function<void()> call) : Tween(0.0f) { OnComplete(std::move(call)); }

protected:
    void Apply(float) override {}
};
}  // namespace

Sequence::Sequence() : Tween(0.0f) {
    SetEase(Ease::Linear);
}

void Sequence::Add(float start, const std::shared_ptr<Tween>& tween) {
    if (!tween) return;
    TweenManager::Adopt(*tween);
    parts.push_back({start, tween});
    end = Mathf::Max(end, start + tween->TotalDuration());
    SetCycle(end);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    lastStart = end;
    Add(lastStart, tween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Add(lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    Add(Mathf::Max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    end += Mathf::Max(0.0f, seconds);
    SetCycle(end);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(end, std::make_shared<CallbackTween>(std::move(callback)));
    return *this;
}

void Sequence::Apply(float progress) {
    const float time = progress * duration();
    if (time < lastTime) {
        // Going back (a new cycle, a yoyo): every part returns to its start, the latest first, so the
        // earliest parts' start values are what shows; then the parts up to `time` run again.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            part->tween->Rewind();
    }
    lastTime = time;
    // Parts not reached yet are left alone, so they read their start values when they begin.
    for (Part& part : parts)
        if (time >= part.start) part.tween->Goto(time - part.start);
}
