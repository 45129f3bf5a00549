#pragma once
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

/// The helicopter intro's screen fade and the start of the soldier's hang from the rope.
class Fade : public Behaviour {
public:
    /// The fade overlay's animator.
    Ref<Animator> _animator;
    Ref<Animator> _playerAnimator;
    Ref<GameObject> _ropeModel;
    Ref<GameObject> _camera;
    Ref<GameObject> _playerModel;
    /// Where the hanging soldier starts.
    Ref<Transform> _playerTransform;
    Ref<AudioSource> audioSource;

    void Awake() override;
    /// Animation event: the soldier hangs from the rope and swings on it.
    void PlayHangingAnim();
    void FadeIn();
    void FadeOut();
    const MessageTable& Messages() const override;
};
