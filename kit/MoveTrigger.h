#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AI;
class Transform;

/// One link of a chain that leads a kit character ahead of the player: when the player reaches it, its
/// character goes on to `movePosition` and the next link appears; there it turns to face the player.
class MoveTrigger : public Behaviour {
public:
    Ref<AI> npcToMove;
    Ref<Transform> movePosition;
    bool runToGoal = false;
    bool moved = false;
    bool rotated = false;
    Ref<MoveTrigger> nextMoveTrigger;
    bool isStartingTrigger = false;
    std::vector<AudioClipRef> followSnds;
    float followVol = 0.7f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
};
