#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Animator;

namespace CombatAI {

/// What the soldier's body animation asks of its animator, by parameter hash. The game plays the body's
/// `Animator` through `AnimatorDriver`; tests put a recorder in its place.
class SoldierAnimator {
public:
    virtual ~SoldierAnimator() = default;
    virtual bool HasParameter(int hash) const = 0;
    virtual void SetFloat(int hash, float value) = 0;
    /// Moves a float toward `value`, smoothed over about `dampTime` seconds, for a frame of `deltaTime`.
    virtual void SetFloat(int hash, float value, float dampTime, float deltaTime) = 0;
    virtual float GetFloat(int hash) const = 0;
    virtual void SetBool(int hash, bool value) = 0;
    virtual bool GetBool(int hash) const = 0;
    virtual void SetTrigger(int hash) = 0;
    virtual void SetSpeed(float speed) = 0;
    /// How far the clips moved the body's root in the latest evaluation (world space).
    virtual Vector3 RootMotion() const = 0;
};

/// The body's engine animator behind `SoldierAnimator`; a gone animator answers nothing and takes nothing.
class AnimatorDriver : public SoldierAnimator {
public:
    explicit AnimatorDriver(Ref<Animator> animator) : animator(animator) {}
    bool HasParameter(int hash) const override;
    void SetFloat(int hash, float value) override;
    void SetFloat(int hash, float value, float dampTime, float deltaTime) override;
    float GetFloat(int hash) const override;
    void SetBool(int hash, bool value) override;
    bool GetBool(int hash) const override;
    void SetTrigger(int hash) override;
    void SetSpeed(float speed) override;
    Vector3 RootMotion() const override;

private:
    Ref<Animator> animator;
};

}  // namespace CombatAI
