#pragma once

namespace CombatAI {

/// How fast a soldier's gun fires outside Assault, by gun index: bursts per second, shots per second inside
/// a burst and the rounds of one volley.
struct FireRate {
    float rateOfFire;
    float burstFireRate;
    int minRoundsPerVolley;
    int maxRoundsPerVolley;
};

/// Guns 0, 1, 5 and 8 and the sniper rifles (19 to 24) fire slowly, the other assault guns in long
/// volleys; an index outside 0 to 24 counts as a slow gun.
FireRate FireRateOfGun(int gunIndex);

}  // namespace CombatAI
