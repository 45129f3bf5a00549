#pragma once
#include "platform/core/Behaviour.h"

/// Keeps the on-screen sticks and buttons of its group hidden and out of the pointer's way until a finger
/// touches the screen, so at a desk the mouse turns the view instead of pressing them.
class TouchControlsReveal : public Behaviour {
public:
    /// A finger has touched the screen in this scene.
    bool revealed = false;

    void Start() override;
    void Update() override;

private:
    void Apply();
};
