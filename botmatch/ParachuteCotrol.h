#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

/// The parachute intro of the drop plane. So far its skip button; the drop itself comes with the bot
/// matches.
class ParachuteCotrol : public Behaviour {
public:
    Ref<Rigidbody> parachutistBody;
    Ref<GameObject> parachutist;
    Ref<GameObject> skipButton;
    Ref<GameObject> movingScreen;
    Ref<GameObject> particles;

    /// Ends the intro: the parachutist stops falling, the intro's objects are hidden and, in a campaign
    /// level, the cut-scene handler starts the level.
    void SkipCutScene();
};
