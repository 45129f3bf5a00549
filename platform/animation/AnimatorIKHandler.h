#pragma once

/// What a behaviour on an animator's object answers to when it sets inverse-kinematics goals. For each
/// layer marked `ikPass` in the data, after the frame's pose (and root motion), the animator starts a pass
/// with every goal and the look-at at weight 0, calls OnAnimatorIK(layer) of every enabled handler on its
/// object in component order, then applies what they set (Animator::SetLookAt..., SetIK...).
class AnimatorIKHandler {
public:
    virtual ~AnimatorIKHandler() = default;
    /// Sets this frame's goals for one layer's pass.
    virtual void OnAnimatorIK(int layerIndex) = 0;
};
