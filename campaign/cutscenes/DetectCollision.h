#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Collider;
class Fade;
class SceneStart;

/// A trigger zone of the helicopter intro; its own tag says what the hanging soldier's first pass
/// through it does: "Swing" readies him to jump, "SwitchCam" cuts to the close-up of the landing, "Dirt"
/// fades out and ends the intro a second later.
class DetectCollision : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    AudioClipRef landingSound;
    Ref<GameObject> _playerModel;
    Ref<GameObject> closeUpCam;
    Ref<Fade> _fade;
    Ref<SceneStart> scene;
    /// The zone has fired.
    bool isHere = false;

    void OnTriggerEnter(Collider& other) override;
    void OnDisable() override;
    /// Timed call: the intro is over.
    void Stop();
    const MessageTable& Messages() const override;

private:
    void Swing();
    void SwitchCam();
    void Dirt();
};
