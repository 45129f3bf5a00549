/*
 * Builds tweens from pairs of read and write functions and registers them with the manager, so
 * they run without further calls. The object helpers capture a plain reference and set a link,
 * which Goto checks before reading or writing, so the reference is not used once the object is
 * destroyed. Material helpers hold a weak pointer instead and set no link.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

namespace {
// Nothing is read here: `get` is called from Begin, after any delay, so a tween queued behind
// another on the same value starts where that one left it.
template <class T>
std::shared_ptr<Tween> Start(std::function<T()> get, std::function<void(const T&)> set, const T& to,
                             float seconds) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, seconds);
    TweenManager::Add(tween);
    return tween;
}

// Rotations are blended along the sphere of rotations, not component by component.
class RotateTween : public Tween {
public:
    RotateTween(Transform& t, const Quaternion& to, float seconds) : Tween(seconds), target(&t), end(to) {}

protected:
    void Begin() override { start = target->rotation(); }
    // Unclamped, so an ease such as OutBack can turn past the end and come back.
    void Apply(float p) override { target->SetRotation(Quaternion::SlerpUnclamped(start, end, p)); }

private:
    Transform* target;
    Quaternion start, end;
};
}  // namespace

std::shared_ptr<Tween> Tweens::Move(Transform& t, const Vector3& to, float seconds) {
    auto tween = Start<Vector3>([&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); },
                                to, seconds);
    tween->SetLink(t);
    return tween;
}

std::shared_ptr<Tween> Tweens::MoveLocal(Transform& t, const Vector3& to, float seconds) {
    auto tween = Start<Vector3>([&t] { return t.localPosition(); },
                                [&t](const Vector3& v) { t.SetLocalPosition(v); }, to, seconds);
    tween->SetLink(t);
    return tween;
}

std::shared_ptr<Tween> Tweens::Scale(Transform& t, const Vector3& to, float seconds) {
    auto tween = Start<Vector3>([&t] { return t.localScale(); },
                                [&t](const Vector3& v) { t.SetLocalScale(v); }, to, seconds);
    tween->SetLink(t);
    return tween;
}

std::shared_ptr<Tween> Tweens::Rotate(Transform& t, const Quaternion& to, float seconds) {
    auto tween = std::make_shared<RotateTween>(t, to, seconds);
    tween->SetLink(t);
    TweenManager::Add(tween);
    return tween;
}

std::shared_ptr<Tween> Tweens::ColorTo(SpriteRenderer& s, const Color& to, float seconds) {
    auto tween = Start<Color>([&s] { return s.color; }, [&s](const Color& c) { s.color = c; }, to, seconds);
    tween->SetLink(s);
    return tween;
}

std::shared_ptr<Tween> Tweens::Fade(SpriteRenderer& s, float alpha, float seconds) {
    // Writes alpha alone, so the tint's other channels can change meanwhile.
    auto tween = Float([&s] { return s.color.a; }, [&s](float a) { s.color.a = a; }, alpha, seconds);
    tween->SetLink(s);
    return tween;
}

std::shared_ptr<Tween> Tweens::ColorTo(const std::shared_ptr<Material>& m, const Color& to, float seconds) {
    std::weak_ptr<Material> weak = m;
    // Start value for a null material or one released before the tween begins; the writer then
    // does nothing, but the tween still runs its time and completes.
    const Color start = m ? m->color : Color::white;
    return Start<Color>(
        [weak, start] {
            auto s = weak.lock();
            return s ? s->color : start;
        },
        [weak](const Color& c) {
            if (auto s = weak.lock()) s->color = c;
        },
        to, seconds);
}

std::shared_ptr<Tween> Tweens::Fade(const std::shared_ptr<Material>& m, float alpha, float seconds) {
    std::weak_ptr<Material> weak = m;
    return Float(
        [weak] {
            auto s = weak.lock();
            // With the material gone the 0 is never written, as the writer's lock fails too.
            return s ? s->color.a : 0.0f;
        },
        [weak](float a) {
            if (auto s = weak.lock()) s->color.a = a;
        },
        alpha, seconds);
}

std::shared_ptr<Tween> Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to,
                                     float seconds) {
    return Start<float>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, seconds);
}

std::shared_ptr<Tween> Tweens::ColorTo(std::function<Color()> get, std::function<void(const Color&)> set,
                                       const Color& to, float seconds) {
    return Start<Color>(std::move(get), std::move(set), to, seconds);
}

// The getter returns the captured `from`, so Begin starts there. Linear replaces the default
// OutQuad: from 0 to 10 over 2 s, `onUpdate` gets 2.5 after 0.5 s.
std::shared_ptr<Tween> Tweens::Value(float from, float to, float seconds,
                                     std::function<void(float)> onUpdate) {
    auto tween = Start<float>([from] { return from; }, [f = std::move(onUpdate)](const float& v) { f(v); },
                              to, seconds);
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // A cycle of no length completes as soon as the delay has run, so the delay alone times the
    // call. Nothing is linked here; use SetLink when the callback needs an object that may be
    // destroyed.
    auto tween = Value(0.0f, 1.0f, 0.0f, [](float) {});
    tween->SetDelay(seconds).OnComplete(std::move(callback));
    return tween;
}

// An empty sequence has no length and would complete on the manager's next pass, so parts must be
// added before then.
std::shared_ptr<::Sequence> Tweens::Sequence() {
    auto sequence = std::make_shared<::Sequence>();
    TweenManager::Add(sequence);
    return sequence;
}
