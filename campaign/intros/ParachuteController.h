#pragma once
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class SceneStart;

/// A parachuting soldier of an intro: his animation's events open the chute and land him, his hands
/// reach for the risers while it opens and hold them while he drops, and his last events end the intro.
class ParachuteController : public Behaviour, public AnimatorIKHandler {
public:
    enum class state { gliding = 0, openingPara = 1, trooping = 2, landing = 3 };

    /// How far the right hand has reached for the chute.
    float targetWeight = 0.0f;
    state currentState = state::gliding;
    Ref<Animator> animator;
    Ref<Transform> leftHandTarget;
    Ref<Transform> rightHandTarget;
    Ref<Transform> paraTarget;
    Ref<Transform> lookTarget;
    Ref<SceneStart> sceneScript;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    // Animation events.
    void OpeningParachute();
    void OpenParachute();
    void ChangeSpeed();
    void StartLanding();
    void StartGame();
    void DelayedStart();
    const MessageTable& Messages() const override;

private:
    void Hold(Animator& body, AvatarIKGoal hand, const Transform& target, float weight);
};
