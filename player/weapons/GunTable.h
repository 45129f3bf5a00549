#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "player/weapons/GunData.h"

/// The authored weapon set of the rig (data/guns.json): every gun, melee weapon and grenade with its
/// tuning and, for the 25 guns on sale, the store asset. One file feeds both play and the store, read
/// once; a file that breaks any rule is refused whole, with a message naming the weapon and the field.
class GunTable {
public:
    /// The most bytes the gun file may hold.
    static constexpr std::size_t kFileLimit = 256 * 1024;
    /// Guns on sale, by store index: 0..18 assault guns, 19..24 sniper rifles.
    static constexpr int kGunCount = 25;
    static constexpr int kAssaultGunCount = 19;

    /// Parses the table from JSON text; false with `error` set (and `out` untouched) when it breaks a rule.
    static bool Parse(std::string_view text, GunTable& out, std::string& error);
    /// Reads and parses a file, bounded in size.
    static bool Load(const std::string& path, GunTable& out, std::string& error);
    /// The game's table from the authored data folder, loaded on first use; empty (and an error logged)
    /// when the file is missing or refused.
    static const GunTable& Game();

    /// Every weapon in file order.
    const std::vector<GunData>& All() const { return weapons; }
    /// The weapon whose "selectedWeaponIndex" value is `index`, or nullptr.
    const GunData* Find(int index) const;
    /// The gun on sale with this store index (0..24), or nullptr.
    const GunData* Gun(int storeIndex) const;
    /// The first weapon of a class, or nullptr (the grenade, a melee weapon).
    const GunData* FirstOfClass(GunClass gunClass) const;

private:
    std::vector<GunData> weapons;
};

/// The class's name as the gun file writes it ("pistol", "rifle", ...).
std::string_view GunClassName(GunClass gunClass);
