#pragma once
#include "autoplay/CombatPilot.h"
#include "autoplay/CoverPilot.h"
#include "autoplay/ScreenPresser.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FPSPlayer;

/// The player who plays by himself (`--autoplay`, and the tests' player): on a screen he taps what a
/// person taps, in a fight he moves, aims, fires and reloads through the same virtual sticks and buttons
/// the on-screen controls feed. Lives across scene loads.
class ScriptedPlayer : public Behaviour {
public:
    ScreenPresser screens;
    CombatPilot pilot;
    /// The cover mode's fight.
    CoverPilot coverPilot;

    /// Puts the scripted player into the running game (once; later calls answer the same one).
    static ScriptedPlayer& Install();

    void Update() override;
    void OnDisable() override;

private:
    Ref<FPSPlayer> player;

    FPSPlayer* FindPlayer();
};
