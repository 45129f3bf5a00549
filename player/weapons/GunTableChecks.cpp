/*
 * Holds the rules that span several fields or several weapons, which reading one field at a time
 * cannot judge. CheckGun covers a single weapon: first general limits and its class, then, for
 * guns on sale, the fire rate and the store data. CheckGunSet runs afterwards on the whole list
 * and looks at indices and at how many weapons of some classes there are. Each check returns the
 * first problem as text, or an empty string when there is none, so the order of the tests decides
 * which message the author of the data sees.
 */
#include "player/weapons/GunTableChecks.h"

#include <cmath>
#include <set>
#include <sstream>

#include "player/weapons/GunTable.h"

namespace {
// A higher fireRate is a slower gun. A 0.3 in the file becomes this same float and so counts as
// slow. The message in CheckGun repeats the number.
constexpr float kSlowFireRate = 0.3f;

std::string Field(const GunData& gun, const char* field, const std::string& problem) {
    return DescribeGun(gun) + ", field \"" + field + "\": " + problem;
}

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The tolerance is 0.0001 up to 1 and grows with `b` beyond that: 0.01 at 100. It absorbs float
// rounding, while 0.0205 against 0.02 still counts as different.
bool Same(double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// The store's base values show the gun's own numbers; a copy that drifted would show the player a lie.
std::string CheckStoreMirrors(const GunData& gun) {
    const StoreWeapon& s = gun.store;
    // Each row sets the store's number beside the gun's. Magazines are multiplied out to rounds,
    // so 4 of 30 must equal an ammo of 120, and the message shows rounds as well. Reload compares
    // the whole fill: 8 shells loaded singly at 0.5 s must show 3.5. The climb flags have opposite
    // senses, so one of them is turned round.
    const struct {
        const char* field;
        double shown, actual;
        const char* of;
    } mirrors[] = {
        {"_baseDamage", s.baseDamage, static_cast<double>(gun.damage), "damage"},
        {"_baseFireRate", s.baseFireRate, gun.fireRate, "fireRate"},
        {"_baseRange", s.baseRange, gun.range, "range"},
        {"_baseMagzineSize", s.baseMagzineSize, static_cast<double>(gun.bulletsPerClip), "bulletsPerClip"},
        {"_baseNumberOfMagzine", s.baseNumberOfMagzine * gun.bulletsPerClip, static_cast<double>(gun.ammo),
         "ammo (as whole clips)"},
        {"_baseReloadTime", s.baseReloadTime, gun.FullReloadSeconds(), "the time to fill an empty clip"},
        {"_baseZoom", s.baseZoom, gun.zoomFOV, "zoomFOV"},
        {"_baseSpread", s.baseSpread, gun.shotSpread, "shotSpread"},
        {"_baseKickUp", s.baseKickUp, gun.kickUp, "kickUp"},
        {"_baseKickSide", s.baseKickSide, gun.kickSide, "kickSide"},
        {"_baseClimbSide", s.baseClimbSide, gun.viewClimbSide, "viewClimbSide"},
        {"_baseViewClimbOff", s.baseViewClimbOff ? 1.0 : 0.0, gun.useViewClimb ? 0.0 : 1.0,
         "not useViewClimb"},
    };
    for (const auto& m : mirrors)
        if (!Same(m.shown, m.actual))
            return Field(gun, m.field, Number(m.shown) + " differs from " + m.of + " " + Number(m.actual));
    // Upgrades only ever make a gun better: more of the good, less of the slow.
    const struct {
        const char* field;
        float maxValue, base;
        bool higherIsBetter;
    } limits[] = {
        {"_maxDamage", s.maxDamage, s.baseDamage, true},
        {"_maxMagzineSize", s.maxMagzineSize, s.baseMagzineSize, true},
        {"_maxNumberOfMagzine", s.maxNumberOfMagzine, s.baseNumberOfMagzine, true},
        {"_maxRange", s.maxRange, s.baseRange, true},
        {"_maxAccuracy", s.maxAccuracy, s.baseAccuracy, true},
        {"_maxReloadTime", s.maxReloadTime, s.baseReloadTime, false},
        {"_maxFireRate", s.maxFireRate, s.baseFireRate, false},
        {"_maxZoom", s.maxZoom, s.baseZoom, false},
        {"_MaxSpread", s.maxSpread, s.baseSpread, false},
    };
    // Equal values pass, so a stat without an upgrade repeats its base as its maximum.
    for (const auto& l : limits)
        if (l.higherIsBetter ? l.maxValue < l.base : l.maxValue > l.base)
            return Field(gun, l.field,
                         Number(l.maxValue) + (l.higherIsBetter ? " is below " : " is above ") + "the base " +
                             Number(l.base));
    return {};
}

std::string CheckStore(const GunData& gun) {
    const StoreWeapon& s = gun.store;
    // Decided by index; CheckGun has already made sure that the class agrees with it.
    const bool sniper = gun.index >= GunTable::kAssaultGunCount;
    if (s.name != gun.name) return Field(gun, "_name", "\"" + s.name + "\" differs from the weapon's name");
    if (s.prefsIndex != gun.index) return Field(gun, "PrefsIndex", "must equal the index");
    if (s.category != (sniper ? "Sniper" : "Assault"))
        return Field(gun, "Category", sniper ? "must be \"Sniper\"" : "must be \"Assault\"");
    if (s.isComingSoon) return Field(gun, "isComingSoon", "must be false for a gun on sale");
    static const std::set<std::string> rarities = {"essential", "common", "rare", "extraordinary"};
    if (!rarities.count(s.rarity))
        return Field(gun, "Class", "must be essential, common, rare or extraordinary");
    // For fire rate, reload and zoom the "max" is the fully upgraded and therefore lowest value,
    // so a floor on it covers the base as well once CheckStoreMirrors has compared the two. For
    // damage, range and magazine it is the highest, so a ceiling does the same.
    if (s.maxFireRate < 0.06f) return Field(gun, "_maxFireRate", "the fire-rate bar cannot show below 0.06");
    if (s.maxReloadTime < 1) return Field(gun, "_maxReloadTime", "the reload bar cannot show below 1 s");
    if (s.maxZoom < 10) return Field(gun, "_maxZoom", "the zoom bar cannot show below 10");
    if (s.maxDamage > 100 || s.maxAccuracy > 100) return Field(gun, "_maxDamage", "the bars end at 100");
    if (s.maxRange > 135) return Field(gun, "_maxRange", "the range bar ends at 135");
    if (s.maxMagzineSize > 54) return Field(gun, "_maxMagzineSize", "the magazine bar ends at 54");
    return CheckStoreMirrors(gun);
}

// The switch asks what each class must have; the tests after it forbid the same traits elsewhere.
// Together they make a swing delay the sign of a melee weapon and a nonzero projectile pool the
// sign of the grenade.
std::string CheckClass(const GunData& gun) {
    switch (gun.gunClass) {
        case GunClass::Shotgun:
            if (gun.projectileCount < 2)
                return Field(gun, "projectileCount", "a shotgun fires several pellets");
            break;
        case GunClass::Melee:
            if (!gun.IsMelee())
                return Field(gun, "meleeSwingDelay", "a melee weapon swings with a delay above 0");
            break;
        case GunClass::Grenade:
            if (!gun.fireOnRelease) return Field(gun, "fireOnRelease", "a grenade is thrown on release");
            if (gun.doReload) return Field(gun, "doReload", "a grenade is thrown straight from its ammo");
            if (gun.projectilePoolIndex == 0)
                return Field(gun, "projectilePoolIndex", "a grenade is a projectile");
            break;
        default:
            // Reached by pistols, rifles and sniper rifles.
            if (gun.projectileCount != 1)
                return Field(gun, "projectileCount", "only shotguns fire several pellets");
            break;
    }
    if (gun.gunClass != GunClass::Melee && gun.IsMelee())
        return Field(gun, "meleeSwingDelay", "only melee weapons swing");
    if (gun.gunClass != GunClass::Grenade && gun.projectilePoolIndex != 0)
        return Field(gun, "projectilePoolIndex", "only the grenade launches a pooled projectile");
    return {};
}
}  // namespace

// Gives, for example, weapon 2 ("Strike-One"). Index and name must be filled in before this is
// called.
std::string DescribeGun(const GunData& gun) {
    return "weapon " + std::to_string(gun.index) + " (\"" + gun.name + "\")";
}

bool FiresOnGameClock(int storeIndex) {
    // Indices 0, 1, 5 and 8 are the slow assault guns; from 19 upwards the answer is true, also
    // for weapons that are not on sale.
    return storeIndex == 0 || storeIndex == 1 || storeIndex == 5 || storeIndex == 8 ||
           storeIndex >= GunTable::kAssaultGunCount;
}

std::string CheckGun(const GunData& gun) {
    // The record's defaults, 50 against a clip of 30, fail this test, so the preset or the entry
    // has to set at least one of them.
    if (gun.bulletsToReload > gun.bulletsPerClip)
        return Field(gun, "bulletsToReload",
                     "more than the clip (" + std::to_string(gun.bulletsPerClip) + ")");
    if (gun.ammo > gun.maxAmmo) return Field(gun, "ammo", "above maxAmmo " + std::to_string(gun.maxAmmo));
    if (gun.spawnShell && gun.shellRBPoolIndex == 0)
        return Field(gun, "shellRBPoolIndex",
                     "a gun that ejects shells needs a shell pool (0 is the sounds)");
    if (std::string problem = CheckClass(gun); !problem.empty()) return problem;
    // ReadWeapon has already refused negative indices, so this means 0 to 24.
    const bool onSale = gun.index < GunTable::kGunCount;
    if (onSale != gun.hasStore)
        return Field(gun, "store",
                     onSale ? "a gun on sale needs its store asset" : "only guns 0..24 are on sale");
    // The default of -1 suits weapons not on sale; a gun on sale has to set its own index.
    if (gun.prefIndex != (onSale ? gun.index : -1))
        return Field(gun, "PrefIndex",
                     onSale ? "must equal the index" : "must be -1 for a weapon not on sale");
    // The fire-rate and store rules below apply to guns on sale alone.
    if (!onSale) return {};
    // Comparing the two conditions catches both mistakes: a rifle at index 20 and a sniper rifle
    // at index 3.
    if ((gun.index >= GunTable::kAssaultGunCount) != (gun.gunClass == GunClass::Sniper))
        return Field(gun, "class", "guns 19..24 and only they are sniper rifles");
    if (gun.gunClass == GunClass::Melee || gun.gunClass == GunClass::Grenade)
        return Field(gun, "class", "a gun on sale is a pistol, rifle, shotgun or sniper rifle");
    // The slow guns run on the game clock like the enemies' guns; the rest stay on the audio clock's cadence.
    if (FiresOnGameClock(gun.index) ? gun.fireRate < kSlowFireRate : gun.fireRate >= kSlowFireRate)
        return Field(gun, "fireRate",
                     Number(gun.fireRate) + (FiresOnGameClock(gun.index) ? " is below" : " is not below") +
                         " 0.3, the game-clock threshold");
    if (gun.index == 2 && gun.name != "Strike-One") return Field(gun, "name", "gun 2 is \"Strike-One\"");
    return CheckStore(gun);
}

std::string CheckGunSet(const std::vector<GunData>& weapons) {
    std::set<int> seen;
    int melee = 0, grenades = 0;
    for (const GunData& gun : weapons) {
        // insert reports false for an index already present. Find depends on this rule, since it
        // returns the first match.
        if (!seen.insert(gun.index).second) return DescribeGun(gun) + ": the index is used twice";
        melee += gun.gunClass == GunClass::Melee;
        grenades += gun.gunClass == GunClass::Grenade;
    }
    // With duplicates refused above, this leaves exactly one weapon for each index from 0 to 24.
    for (int index = 0; index < GunTable::kGunCount; ++index)
        if (!seen.count(index)) return "weapon " + std::to_string(index) + " is missing";
    for (int index : {26, 27})
        if (!seen.count(index)) return "weapon " + std::to_string(index) + " is missing";
    // Runs after the presence test, so both weapons are known to be in the list. Other indices
    // above 24 are optional, apart from the melee and grenade counts required below.
    for (const GunData& gun : weapons)
        if ((gun.index == 26 || gun.index == 27) &&
            (gun.gunClass == GunClass::Melee || gun.gunClass == GunClass::Grenade))
            return Field(gun, "class", "weapons 26 and 27 are guns");
    if (melee == 0) return "the set has no melee weapon";
    if (grenades != 1) return "the set needs exactly one grenade";
    return {};
}
