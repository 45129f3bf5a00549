#pragma once
#include "autoplay/VirtualPad.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class FPSPlayer;
namespace CoverStrike {
class CS_Enemy;
class Player;
}  // namespace CoverStrike

/// The scripted player of the cover mode: while the rig walks between covers it keeps its hands still; at a
/// cover it turns on the nearest enemy a standing player could hit and holds fire once the sights are on it
/// (the fire button raises him out of cover; letting go drops him back), and reloads an empty gun behind
/// the cover. It fires by hand, with auto-shoot off.
class CoverPilot {
public:
    /// Share of the aiming error closed per frame.
    float aimGain = 0.35f;
    /// Seconds between looks round for a better enemy.
    float chooseInterval = 0.3f;

    /// One frame's decision for `player` (the cover player `cover`) at game time `now`.
    VirtualPad Step(FPSPlayer& player, const CoverStrike::Player& cover, float now);
    void Reset();
    /// The enemy dealt with now, if any.
    const CoverStrike::CS_Enemy* Target() const { return target.get(); }

    /// The point a shot by hand is aimed at on an enemy: the middle of its chest.
    static Vector3 AimPoint(const CoverStrike::CS_Enemy& enemy);
    /// Whether a shot from `eye` toward `point` would meet `enemy` first.
    static bool InClearSight(const Vector3& eye, const Vector3& point, const CoverStrike::CS_Enemy& enemy);

private:
    Ref<CoverStrike::CS_Enemy> target;
    float chosenAt = -1e9f;
    bool firing = false;
    /// The clip as it was last frame (a drop is a shot).
    int lastBullets = 0;
    /// The trigger stays let go until then (a gun that fires once per pull).
    float releasedUntil = -1e9f;

    void Choose(const Vector3& eye, float now);
};
