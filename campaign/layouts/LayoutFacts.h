#pragma once
#include <string>

#include "ai/spawners/SniperOrders.h"

/// What the level records say about one layout: its kill quota, whether it has the helicopter, a secret
/// crate or a timer, the objectives that need something of the place and, in Sniper, the orders of its
/// soldiers.
struct LayoutFacts {
    /// False when the mode's records could not be read: the rules that need them are not checked.
    bool known = false;
    int killQuota = 0;
    /// The record's marks: the helicopter flies over the level, a secret crate stands in it, its timer.
    bool helicopter = false;
    bool secretCrate = false;
    int timeLimit = 0;
    /// Objectives that need the crate or the helicopter.
    bool asksForSecretCrate = false;
    bool asksForHelicopter = false;
    CombatAI::SniperOrders orders;

    /// The facts of `layout` of `mode` from `<recordsDir>/<mode>.json` (bounded in size and depth);
    /// unknown, with `problem` set, when the file is missing, malformed or has no entry for the layout.
    static LayoutFacts Read(const std::string& recordsDir, int mode, int layout, std::string& problem);
};
