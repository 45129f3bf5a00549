/*
 * Works out the seconds needed to fill an empty clip.
 */
#include "player/weapons/GunData.h"

float GunData::FullReloadSeconds() const {
    if (!ReloadsShellByShell() || bulletsToReload <= 0) return reloadTime;
    // Rounds up: 8 shells loaded 3 at a time take 3 steps.
    const int steps = (bulletsPerClip + bulletsToReload - 1) / bulletsToReload;
    return static_cast<float>(steps - 1) * reloadTime;
}
