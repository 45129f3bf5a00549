#pragma once
#include <functional>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Material;
class SpriteRenderer;
class Transform;

/// Starting tweens: each helper makes a running tween (linked to its object, so it stops when the object
/// is destroyed) and returns it for further settings.
struct Tweens {
    /// Moves to a world position, or to a position in the parent's space.
    static std::shared_ptr<Tween> Move(Transform& target, const Vector3& to, float seconds);
    static std::shared_ptr<Tween> MoveLocal(Transform& target, const Vector3& to, float seconds);
    /// Changes the local scale.
    static std::shared_ptr<Tween> Scale(Transform& target, const Vector3& to, float seconds);
    /// Turns to a world rotation (the short way).
    static std::shared_ptr<Tween> Rotate(Transform& target, const Quaternion& to, float seconds);
    /// Changes a sprite's tint, or only its alpha.
    static std::shared_ptr<Tween> ColorTo(SpriteRenderer& target, const Color& to, float seconds);
    static std::shared_ptr<Tween> Fade(SpriteRenderer& target, float alpha, float seconds);
    /// Changes a material's colour, or only its alpha (doing nothing once the material is let go).
    static std::shared_ptr<Tween> ColorTo(const std::shared_ptr<Material>& target, const Color& to,
                                          float seconds);
    static std::shared_ptr<Tween> Fade(const std::shared_ptr<Material>& target, float alpha, float seconds);
    /// Any value read and written through two functions (UI alpha, volumes, counters).
    static std::shared_ptr<Tween> Float(std::function<float()> get, std::function<void(float)> set, float to,
                                        float seconds);
    static std::shared_ptr<Tween> ColorTo(std::function<Color()> get, std::function<void(const Color&)> set,
                                          const Color& to, float seconds);
    /// A value from `from` to `to`, handed to `onUpdate` each frame.
    static std::shared_ptr<Tween> Value(float from, float to, float seconds,
                                        std::function<void(float)> onUpdate);
    /// Calls `callback` after `seconds` (game time, or real time with SetUnscaled).
    static std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> callback);
    /// An empty running sequence to append to.
    static std::shared_ptr<::Sequence> Sequence();
};
