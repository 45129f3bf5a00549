/*
 * Holds the fixed tables of what levels are given and tests authored records against them. Check
 * goes from the quota to the number of objectives, then each objective, then the guns, and returns
 * the text of the first broken rule; CheckMarks does the same for the marks. An objective's target
 * is compared with the least or the most its statistic can read when the last kill lands, which
 * depends on the record's own quota. No state is kept between calls.
 */
#include "campaign/levels/LevelRecordRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "menu/LevelSelectionNew.h"

namespace {
using Conditions = AssaultLevels::LevelConidtions;
// Compares greater than any finite target, so a statistic with this maximum never refuses an
// objective.
constexpr float kNoBound = std::numeric_limits<float>::infinity();

// The tables are independent, and a layout may stand in several: 21 has a secret crate, a
// helicopter and a timer of 90 seconds.
constexpr std::array kSecretCrateLayouts = {3, 5, 8, 14, 21, 26, 29};
constexpr std::array kHelicopterLayouts = {10, 16, 19, 21, 25, 30};
// Position 0 is level 1, so the 4 in ninth place is the quota of level 9.
constexpr std::array kSniperQuotas = {1, 1, 1, 2, 1, 1, 1, 2, 4, 3};
struct TimedLayout {
    int layout;
    int seconds;
};
constexpr std::array kTimedLayouts = {TimedLayout{18, 80}, TimedLayout{21, 90}, TimedLayout{24, 110},
                                      TimedLayout{26, 240}, TimedLayout{27, 360}};
constexpr std::array kLuckyBoxLevels = {2, 7, 11, 14};
// Cover has 10 levels, so its lists stop where the longer ones go on to 11 and beyond.
constexpr std::array kCoverLuckyBoxLevels = {2, 7};
constexpr std::array kStartGunLevels = {4, 9, 12, 15};
constexpr std::array kCoverStartGunLevels = {4, 9};

template <std::size_t N>
bool Listed(const std::array<int, N>& levels, int level) {
    return std::ranges::find(levels, level) != levels.end();
}

std::string Mark(const char* name, bool given, bool marked) {
    // Both directions are errors: a mark the record leaves out, and a mark the level should not
    // have.
    if (given == marked) return "";
    return std::string(name) + (given ? " belongs to this level: mark it" : " does not belong to this level");
}

// The most a statistic can read when the quota's last kill lands (accuracy: one shot per kill).
float MostAtCompletion(Conditions condition, int minKills) {
    switch (condition) {
        case AssaultLevels::isHeadShot:
        case AssaultLevels::isMinKills:
        case AssaultLevels::isGrenadeKill:
        case AssaultLevels::isSniperKill:
            return static_cast<float>(minKills);
        case AssaultLevels::isMinHealth:
            return 100.0f;
        case AssaultLevels::isBarrelExplosion:
            return 3.0f;
        case AssaultLevels::isCollectDrop:
        case AssaultLevels::isDestroyChopper:
            return 1.0f;
        case AssaultLevels::isAccuracy:
            return 7.0f;
        case AssaultLevels::isObjective:
            return 10.0f;
        case AssaultLevels::isTime:
            return 50.0f;
        default:
            // Reached by isMinBullets: a player may fire as many shots as he likes before the last
            // kill.
            return kNoBound;
    }
}

// The least it can read then: a living player has more than 1 health, every kill took at least one shot,
// and the completion statistics are fixed.
float LeastAtCompletion(Conditions condition, int minKills) {
    switch (condition) {
        case AssaultLevels::isMinHealth:
            return 1.0f;
        case AssaultLevels::isMinKills:
        case AssaultLevels::isMinBullets:
            return static_cast<float>(minKills);
        case AssaultLevels::isObjective:
            return 10.0f;
        case AssaultLevels::isTime:
            return 50.0f;
        default:
            // A floor of 0 refuses nothing further, because CheckObjective has already turned away
            // targets of 0 or less.
            return 0.0f;
    }
}

std::string Number(float value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5". The
    // decimal point stops the erasing, so "10.000000" becomes "10." and then "10", keeping its own
    // zero.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Objectives that need something only some layouts or modes have.
std::string CheckPlace(int mode, int layout, Conditions condition) {
    const bool assault = mode == LevelSelectionNew::ASSAULT;
    if (condition == AssaultLevels::isCollectDrop && !(assault && LevelRecordRules::HasSecretCrate(layout)))
        return "a secret-crate objective needs an Assault layout with a secret crate";
    if (condition == AssaultLevels::isDestroyChopper && !(assault && LevelRecordRules::HasHelicopter(layout)))
        return "a helicopter objective needs an Assault layout with a helicopter";
    if (condition == AssaultLevels::isSniperKill && mode != LevelSelectionNew::SNIPER)
        return "a sniper-kill objective belongs to Sniper levels";
    return "";
}

std::string CheckObjective(int mode, int layout, const AssaultLevels& record,
                           const AssaultLevels::ConditionContainer& objective) {
    const Conditions condition = objective.condition;
    // NaN and infinity are refused here, before the comparisons below, where a NaN would pass as
    // neither too low nor too high.
    if (!std::isfinite(objective.value) || objective.value <= 0.0f)
        return "an objective's value must be above 0";
    // Written as a negated range so that a NaN multiplier fails too.
    if (!(objective.multipliyer > 0.0f && objective.multipliyer <= LevelRecordRules::kMaxMultiplier))
        return "an objective's multiplier must be above 0 and at most " +
               Number(LevelRecordRules::kMaxMultiplier);
    // Place comes before range: on an Assault layout without a helicopter, a target of 1 is within
    // the statistic's maximum of 1 and would otherwise be accepted.
    if (std::string place = CheckPlace(mode, layout, condition); !place.empty()) return place;
    if (objective.isSmaller) {
        const float least = LeastAtCompletion(condition, record.minKills);
        // The objective is met strictly below its value, so a value equal to the least is already
        // out of reach. With a quota of 12, "below 12 bullets" is refused and "below 13" is
        // accepted.
        if (objective.value <= least)
            return "objective " + std::to_string(condition) + " asks for below " + Number(objective.value) +
                   ", but completion leaves it at least " + Number(least);
    } else {
        const float most = MostAtCompletion(condition, record.minKills);
        // Here the value itself counts as met, so equality is allowed: with a quota of 12, 12
        // headshots pass and 13 are refused.
        if (objective.value > most)
            return "objective " + std::to_string(condition) + " asks for " + Number(objective.value) +
                   ", but completion reaches at most " + Number(most);
    }
    return "";
}
}  // namespace

bool LevelRecordRules::HasSecretCrate(int layout) {
    return std::ranges::find(kSecretCrateLayouts, layout) != kSecretCrateLayouts.end();
}

bool LevelRecordRules::HasHelicopter(int layout) {
    return std::ranges::find(kHelicopterLayouts, layout) != kHelicopterLayouts.end();
}

int LevelRecordRules::TimeLimit(int layout) {
    for (const TimedLayout& timed : kTimedLayouts)
        if (timed.layout == layout) return timed.seconds;
    return 0;
}

bool LevelRecordRules::IsLuckyBoxLevel(int mode, int level) {
    if (mode == LevelSelectionNew::ASSAULT || mode == LevelSelectionNew::SNIPER)
        return Listed(kLuckyBoxLevels, level);
    return mode == LevelSelectionNew::COVERSTRIKE && Listed(kCoverLuckyBoxLevels, level);
}

bool LevelRecordRules::IsStartGunLevel(int mode, int level) {
    if (mode == LevelSelectionNew::ASSAULT || mode == LevelSelectionNew::SNIPER)
        return Listed(kStartGunLevels, level);
    return mode == LevelSelectionNew::COVERSTRIKE && Listed(kCoverStartGunLevels, level);
}

std::string LevelRecordRules::CheckMarks(int mode, int layout, const LevelMarks& marks) {
    // The helicopter, crate and timer tables hold Assault layout numbers. Without this test, level
    // 10 of another mode would be told to mark a helicopter.
    const bool assault = mode == LevelSelectionNew::ASSAULT;
    if (auto broken = Mark("the helicopter", assault && HasHelicopter(layout), marks.helicopter);
        !broken.empty())
        return broken + " (\"helicopter\")";
    if (auto broken = Mark("a secret crate", assault && HasSecretCrate(layout), marks.secretCrate);
        !broken.empty())
        return broken + " (\"secretCrate\")";
    const int seconds = assault ? TimeLimit(layout) : 0;
    if (marks.timeLimit != seconds)
        return seconds == 0 ? std::string("the level has no timer (\"timeLimit\")")
                            : "the level's timer is " + std::to_string(seconds) + " s (\"timeLimit\")";
    // The layout number serves as the level number here, since a record describes the level of the
    // same number.
    if (auto broken = Mark("the lucky boxes", IsLuckyBoxLevel(mode, layout), marks.luckyBox); !broken.empty())
        return broken + " (\"luckyBox\")";
    if (auto broken = Mark("the start-gun offer", IsStartGunLevel(mode, layout), marks.startGun);
        !broken.empty())
        return broken + " (\"startGun\")";
    return "";
}

int LevelRecordRules::SniperQuota(int level) {
    // Levels outside the table, such as Sniper 11 to 16, give 0, which Check takes as a free
    // quota.
    return level >= 1 && level <= static_cast<int>(kSniperQuotas.size()) ? kSniperQuotas[level - 1] : 0;
}

std::string LevelRecordRules::Check(int mode, int layout, const AssaultLevels& record) {
    // Tested first because the objective limits below are worked out from this quota.
    if (record.minKills < 1 || record.minKills > kMaxKills)
        return "the kill quota must be 1 to " + std::to_string(kMaxKills);
    if (mode == LevelSelectionNew::SNIPER && SniperQuota(layout) != 0 &&
        record.minKills != SniperQuota(layout))
        return "Sniper level " + std::to_string(layout) + " has a kill quota of " +
               std::to_string(SniperQuota(layout));
    if (static_cast<int>(record.Conditions.size()) != kObjectivesPerLevel)
        return "a level has " + std::to_string(kObjectivesPerLevel) + " objectives";
    std::array<bool, AssaultLevels::totalCount> seen{};
    for (const auto& objective : record.Conditions) {
        // The condition is used directly as an index, so it must be below totalCount; records read
        // from a file get theirs by name lookup, which ensures that.
        if (seen[objective.condition])
            return "one objective per kind (" + std::to_string(objective.condition) + " twice)";
        seen[objective.condition] = true;
        if (std::string broken = CheckObjective(mode, layout, record, objective); !broken.empty())
            return broken;
    }
    std::array<bool, 25> gunSeen{};
    for (int gun : record.GunsIndexes) {
        // The range test has to come before the lookup, as gunSeen has slots for 0 to 24 and no
        // others. An empty gun list passes.
        if (gun < 0 || gun > 24) return "gun indices are 0 to 24";
        if (gunSeen[gun]) return "a gun is listed once";
        gunSeen[gun] = true;
    }
    return "";
}
