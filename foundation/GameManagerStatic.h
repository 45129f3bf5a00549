#pragma once

/// Flags shared by the menus, the store and gameplay for the whole launch; created on first use,
/// never saved. Main thread only.
class GameManagerStatic {
public:
    /// The one object, created on the first access.
    static GameManagerStatic& Instance();

    /// True while the player stands in a weapon pickup's trigger; a due dropped gun stays meanwhile.
    bool gunPickup = false;
    /// The store shows its featured guns.
    bool isFeaturedGuns = false;
    /// Where the gun store was opened from (0 = a level's Home button, 1 = its loadout button).
    int GunsStoreFrom = 0;
    /// The menus' route from the gun store.
    int FromGunsToStore = 0;
    /// The menu back button's step (0, 1, 2 in turn).
    int MenusBackCount = 0;
    /// Set when a level or match starts; cleared by the menu and by the bot match's start.
    bool isBackFromOfflineMode = false;
};
