#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

/// A fence that rattles when the player or a kit character brushes it, at most once a second.
class FenceRustle : public Behaviour {
public:
    std::vector<AudioClipRef> fenceRustles;
    float rustleVol = 1.0f;
    /// Game time of the last rattle (none yet: far in the past).
    float lastRustleTime = -10.0f;

    void OnTriggerEnter(Collider& other) override;
};
