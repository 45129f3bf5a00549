#include "ai/guns/SquadFire.h"

#include "ai/guns/GunHooks.h"
#include "foundation/AudioManager.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"

namespace CombatAI {

namespace {
constexpr int kCrowdBeforeCoverCall = 3;
constexpr float kLaterCoverCallOdds = 0.75f;

const bool registered = (StaticReset::Register("CombatAI::SquadFire", SquadFire::Reset), true);
}  // namespace

int SquadFire::totalFiringAgents = 0;
bool SquadFire::isFirstFire = true;
bool SquadFire::isFirstGang = true;
bool SquadFire::allowCoverSound = true;

void SquadFire::Reset() {
    totalFiringAgents = 0;
    isFirstFire = true;
    isFirstGang = true;
    allowCoverSound = true;
}

void SquadFire::JoinFiring() {
    totalFiringAgents += 1;
    if (totalFiringAgents <= kCrowdBeforeCoverCall || !allowCoverSound) return;
    if (!isFirstGang && Random::value() <= kLaterCoverCallOdds) return;
    isFirstGang = false;
    if (GunHooks::playCoverSound) GunHooks::playCoverSound();
}

void SquadFire::LeaveFiring() {
    if (totalFiringAgents > 0) totalFiringAgents -= 1;
}

void SquadFire::FirstShot() {
    if (!isFirstFire) return;
    isFirstFire = false;
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    if (Random::Range(0, 2) == 0)
        audio->PlayAttack();
    else
        audio->PlayFire();
}

}  // namespace CombatAI
