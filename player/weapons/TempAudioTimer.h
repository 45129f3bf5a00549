#pragma once
#include "platform/core/Behaviour.h"

class AudioSource;
class GameObject;

/// The pooled one-shot sound emitter: it switches its own object off once its clip has played.
class TempAudioTimer : public Behaviour {
public:
    /// The emitter's source (the template sets it; found on the object otherwise).
    AudioSource* aSource = nullptr;
    GameObject* obj = nullptr;

    void Awake() override;
    const MessageTable& Messages() const override;

    /// Switches the emitter off after `seconds` of game time (so bullet time stretches it).
    void StartTimer(float seconds);
    /// The timed call's end: the emitter goes back to its ring, inactive.
    void DeactivateTimer();
};
