#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;
class Footsteps;

/// A bush or tall grass that rustles once each time the player or a kit character enters it, with the
/// foliage clips of the player's footsteps.
class FoliageRustle : public Behaviour {
public:
    Ref<AudioSource> rustleFx;
    Ref<Footsteps> FootstepsComponent;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
