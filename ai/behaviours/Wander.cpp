/*
 * Keeps choosing random points to walk to, one at a time, with `haveCurrentWanderPoint` separating
 * choice from travel. Points normally lie around the key transform, or around the agent if it has
 * none. In the `BR` mode they are drawn around a fixed zone centre instead and pulled towards the
 * agent when too far away.
 */
#include "ai/behaviours/Wander.h"

#include <algorithm>
#include "platform/core/Transform.h"

#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "botmatch/PlayZone.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Random.h"

namespace CombatAI {

namespace {
// The battle-royale zone: its centre and the share of its radius wanderers keep within.
constexpr float kZoneCentreX = -56.0f;
constexpr float kZoneCentreZ = -66.0f;
// Multiplied by the zone's current radius, so the wander area changes with it: a radius of 1000
// gives 8.7.
constexpr float kZoneShare = 0.0087f;
}  // namespace

void Wander::AICycle() {
    const BaseScript* agent = baseScript.get();
    if (!agent) return;
    if (!haveCurrentWanderPoint) {
        const Vector3 centre =
            agent->keyTransform ? agent->keyTransform->position() : myTransform->position();
        targetVector = FindDestinationWithinRadius(centre);
        haveCurrentWanderPoint = true;
        clock.Restart();
        return;
    }
    const NavmeshInterface* nav = navI.get();
    // While a path is pending neither arrival is tested nor the clock advanced, so that time does
    // not count towards the timeout.
    if (!nav || nav->PathPending()) return;
    const bool arrived = nav->GetRemainingDistance() < agent->GetDistToChooseNewWanderPoint();
    if (arrived || clock.GaveUp(CycleTime(), kArrivalTimeout)) haveCurrentWanderPoint = false;
}

Vector3 Wander::FindDestinationWithinRadius(const Vector3& centre) {
    const BaseScript* agent = baseScript.get();
    const float diameter = agent ? agent->GetWanderDiameter() : 0.0f;
    // Outside `BR` the point falls in a square as wide as the diameter: 10 gives offsets from -5
    // to 5 on x and z, with the height unchanged.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::BR)
        return centre +
               Vector3((Random::value() - 0.5f) * diameter, 0.0f, (Random::value() - 0.5f) * diameter);
    temp = Random::insideUnitCircle() * (PlayZone::ZoneRadius * kZoneShare);
    tempPos = Vector3(kZoneCentreX + temp.x, centre.y, kZoneCentreZ + temp.y);
    const Vector3 own = myTransform->position();
    tempDistance = Vector3::Distance(own, tempPos);
    if (tempDistance > diameter) {
        // The pull is the share of the distance beyond the diameter. At distance 50 and diameter
        // 20 it is 0.6, which moves the point 30 back and leaves it 20 from the agent.
        const float pull = std::clamp((tempDistance - diameter) / tempDistance, 0.0f, 1.0f);
        tempPos = tempPos + (own - tempPos) * pull;
    }
    return tempPos;
}

}  // namespace CombatAI
