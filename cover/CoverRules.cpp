#include "cover/CoverRules.h"

#include <algorithm>
#include <cmath>

namespace CoverStrike {

namespace {
// Below this a time of flight is no time at all (and the impulse would be unbounded).
constexpr float kShortestFlight = 1e-3f;
// The speed along a 45 degree lob whose level speed is 1.
constexpr float kDiagonal = 1.414f;
}  // namespace

float EnemyHitDamage(int level, float difficulty) {
    const float divisor = std::max(1.0f, 70.0f - difficulty);
    return static_cast<float>(level) / divisor;
}

GrenadeLob LobFor(float distance, float height, float gravityY, float mass) {
    GrenadeLob lob;
    if (gravityY == 0.0f || !std::isfinite(gravityY)) return lob;
    const float t = std::sqrt(std::fabs((-height - distance) / (-0.5f * gravityY)));
    if (!(t > kShortestFlight) || !std::isfinite(t)) return lob;
    lob.valid = true;
    lob.flightTime = t;
    lob.impulse = distance / t * kDiagonal * mass;
    return lob;
}

}  // namespace CoverStrike
