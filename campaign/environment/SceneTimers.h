#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animator;

namespace Environment {

/// Destroys its object `time` seconds after it is enabled.
class DestroyObjectAfterTime : public Behaviour {
public:
    float time = 0.0f;
    void OnEnable() override;
};

/// Switches its object off `delay` seconds of game time after it is enabled; switching it off earlier
/// cancels that.
class DestroyAfterTime : public Behaviour {
public:
    float delay = 0.3f;
    void OnEnable() override;
    void OnDisable() override;
    void Deactivate();
    const MessageTable& Messages() const override;
};

/// Switches its object off `time` seconds after it is enabled; cancelled when disabled.
class DestroyAfterTimer : public Behaviour {
public:
    float time = 0.0f;
    void OnEnable() override;
    void OnDisable() override;
    void Deactivate();
    const MessageTable& Messages() const override;
};

/// A panel that closes itself 3 s after it opens; cancelled when disabled.
class DisablePanel : public Behaviour {
public:
    static constexpr float kShowTime = 3.0f;
    void OnEnable() override;
    void OnDisable() override;
    void Deactivate();
    const MessageTable& Messages() const override;
};

/// When enabled, switches every object of `items` off `delay` seconds of real time later (a new enable
/// starts the wait afresh).
class DisableTime : public Behaviour {
public:
    float delay = 0.3f;
    std::vector<Ref<GameObject>> items;
    void OnEnable() override;

private:
    Routine HideItems();
};

/// A death scene's object: destroys itself `time` seconds after it is enabled; at its start, with
/// `cameraEnable`, shows one of its first five cameras at random and picks the fall ("type" 1 to 5) of
/// `deadAnimator`.
class DestroyImmediate : public Behaviour {
public:
    /// How many of `cameraObjects` take part in the draw.
    static constexpr int kCameraChoices = 5;
    float time = 0.0f;
    std::vector<Ref<GameObject>> cameraObjects;
    bool cameraEnable = false;
    Ref<Animator> deadAnimator;
    void OnEnable() override;
    void Start() override;
};

/// Shows one of `cameras`, chosen uniformly, each time it is enabled.
class EnableRandomCamera : public Behaviour {
public:
    std::vector<Ref<GameObject>> cameras;
    void OnEnable() override;
};

/// Destroys its object at its first collision or trigger contact.
class CollisionHide : public Behaviour {
public:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
};

/// A sound that starts quietly and plays after `delay` seconds of real time.
class IndipendentSound : public Behaviour {
public:
    static constexpr float kVolume = 0.25f;
    float delay = 0.0f;
    void OnEnable() override;

private:
    Routine PlayLater();
};

}  // namespace Environment
