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

    // ---- A forced loss and a revive ----
    /// On Assault level `level` he walks into the soldiers' fire without shooting back until he has died
    /// there once, takes the revive offer (declining every other one) and plays on from then.
    void FailOnceThenRevive(int level);
    /// He has died on that level (0: no such level asked for).
    bool HasDiedOnce() const { return diedOnce; }

    void Update() override;
    void OnDisable() override;

private:
    Ref<FPSPlayer> player;
    int holdFireOnLevel = 0;
    bool diedOnce = false;
    /// The auto-shoot setting is switched off while he holds his fire, and what it was.
    bool autoShootHeld = false;
    bool autoShootWas = false;

    bool HoldsFire();
    void HoldAutoShoot(bool holding);

    FPSPlayer* FindPlayer();
};
