/*
 * Answers two questions about a loaded layout: how many enemies it brings in, and whether a point
 * lies within its bounds, the faces included.
 */
#include "campaign/layouts/Layout.h"

#include <numeric>

int Layout::EnemyCount() const {
    int count = static_cast<int>(soldiers.size());
    for (const Trickle& t : spawners)
        count += t.total;
    for (const CoverWave& w : coverWaves)
        count += w.total;
    if (waves) count = std::accumulate(waves->sizes.begin(), waves->sizes.end(), count);
    return count;
}

bool Layout::Inside(const Vector3& p) const {
    return p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y &&
           p.z >= boundsMin.z && p.z <= boundsMax.z;
}
