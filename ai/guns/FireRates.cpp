/*
 * Maps a gun index to one of two constant rates; index 19 and up, negatives and four listed guns
 * share the slow one.
 */
#include "ai/guns/FireRates.h"

namespace CombatAI {

namespace {
constexpr FireRate kSlow{2.0f, 4.0f, 1, 3};
constexpr FireRate kAutomatic{12.0f, 10.0f, 8, 40};
constexpr int kLastAssaultGun = 18;

bool SlowAssaultGun(int gun) {
    return gun == 0 || gun == 1 || gun == 5 || gun == 8;
}
}  // namespace

FireRate FireRateOfGun(int gunIndex) {
    if (gunIndex < 0 || gunIndex > kLastAssaultGun || SlowAssaultGun(gunIndex)) return kSlow;
    return kAutomatic;
}

}  // namespace CombatAI
