#pragma once
#include <functional>

class CS_HitBox;

/// What a blast asks of the cover mode's enemies, whose parts it reaches one by one: which enemy a part
/// belongs to (each is hurt once per blast) and that enemy's health points (a kill counts when it was
/// alive before and is not after). The cover mode puts its own in; unset, a part is its own enemy and
/// no health is known, so no kill is counted.
struct BlastHooks {
    static std::function<const void*(CS_HitBox&)> coverEnemyOf;
    static std::function<float(CS_HitBox&)> coverEnemyHealth;
};
