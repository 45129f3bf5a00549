#pragma once
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/inventory/WeaponSlots.h"
#include "tests/player/PlayerTestWorld.h"

/// The test level with the player's store written first (guns owned, equipped keys, grenades), so the
/// inventory starts from it as a level would.
class InventoryTestWorld : public PlayerTestWorld {
protected:
    static void Own(const std::vector<int>& guns) {
        for (int gun : guns)
            PlayerPrefs::SetInt("weapon" + std::to_string(gun), 1);
    }
    /// Loads the level and runs past its first seconds, after which switches take their time.
    void LoadSettled(int mode) {
        Load(mode);
        world.RunFor(2.1);
    }
    PlayerWeapons& Inventory() { return *player->PlayerWeaponsComponent; }
    WeaponBehavior& Slot(int slot) { return *Inventory().WeaponAt(slot); }
    /// Runs until the switch under way has ended.
    void FinishSwitch() { world.RunFor(PlayerWeapons::kSwitchDuration + 0.1); }
    /// The slots the player owns, from slot 1 up.
    std::vector<int> OwnedSlots() {
        std::vector<int> owned;
        for (int slot = 1; slot < Inventory().SlotCount(); ++slot)
            if (Inventory().Owns(slot)) owned.push_back(slot);
        return owned;
    }
};
