#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;

/// A fade into "Game": after a fixed time the fade-out plays, and its end loads the level.
class LevelChanger : public Behaviour {
public:
    Ref<Animator> _animator;
    /// Real seconds before the fade starts.
    static constexpr float kFadeAfter = 4.5f;

    void Start() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;
    /// The fade animation's end: loads "Game".
    void OnFadeComplete();

private:
    Routine FadeToLevel();
};
