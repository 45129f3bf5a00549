#pragma once
#include <vector>

/// One level's objectives and kill quota (the same record serves Assault, Sniper and the cover mode).
struct AssaultLevels {
    /// Which statistic an objective tests; also the slot of the level's objective statistics.
    enum LevelConidtions {
        isHeadShot = 0,
        isMinHealth = 1,
        isBarrelExplosion = 2,
        isMinKills = 3,
        isGrenadeKill = 4,
        isMinBullets = 5,
        isSniperKill = 6,
        isCollectDrop = 7,
        isDestroyChopper = 8,
        isAccuracy = 9,
        isObjective = 10,
        isTime = 11,
        totalCount = 12
    };

    /// One objective: met when the statistic is at least `value`, or below it when `isSmaller`.
    struct ConditionContainer {
        LevelConidtions condition = isMinKills;
        float value = 0.0f;
        /// The objective's reward weight.
        float multipliyer = 1.0f;
        bool isSmaller = false;
    };

    /// The objectives, in display order.
    std::vector<ConditionContainer> Conditions;
    /// The kill quota: the level is won when this many enemies are dead.
    int minKills = 0;
    /// Guns this level is authored around; gameplay does not read it.
    std::vector<int> GunsIndexes;
};
