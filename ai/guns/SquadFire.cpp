/*
 * Keeps the firing count and the once-a-level call flags that soldiers share, and plays the
 * matching sounds. JoinFiring, LeaveFiring and FirstShot first call TrackLevel, which resets the
 * shared state when the active scene's handle has changed.
 */
#include "ai/guns/SquadFire.h"

#include "ai/guns/GunHooks.h"
#include "foundation/AudioManager.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"

namespace CombatAI {

namespace {
constexpr int kCrowdBeforeCoverCall = 3;
constexpr float kLaterCoverCallOdds = 0.75f;
constexpr const char* kCampaignScene = "Game";

int trackedScene = 0;

// Runs at static initialisation; the comma expression only gives the registration call a value to
// store.
const bool registered = (StaticReset::Register("CombatAI::SquadFire", SquadFire::Reset), true);
}  // namespace

int SquadFire::totalFiringAgents = 0;
bool SquadFire::isFirstFire = true;
bool SquadFire::isFirstGang = true;
bool SquadFire::isFirstNade = true;
bool SquadFire::allowCoverSound = true;

void SquadFire::Reset() {
    totalFiringAgents = 0;
    isFirstFire = true;
    isFirstGang = true;
    isFirstNade = true;
    allowCoverSound = true;
    trackedScene = 0;
}

bool SquadFire::InCampaignScene() {
    return SceneManager::GetActiveScene().name == kCampaignScene;
}

void SquadFire::TrackLevel() {
    const int scene = SceneManager::GetActiveScene().handle;
    if (scene == trackedScene) return;
    Reset();
    // Must follow Reset, which sets the handle to 0; otherwise the next call would reset again.
    trackedScene = scene;
}

void SquadFire::JoinFiring() {
    TrackLevel();
    totalFiringAgents += 1;
    if (totalFiringAgents <= kCrowdBeforeCoverCall || !allowCoverSound) return;
    // After the first call, a draw up to 0.75 stays silent, leaving about one chance in four.
    if (!isFirstGang && Random::value() <= kLaterCoverCallOdds) return;
    isFirstGang = false;
    if (GunHooks::playCoverSound) GunHooks::playCoverSound();
}

void SquadFire::LeaveFiring() {
    TrackLevel();
    // A gun that joined before a reset may leave after it, so the count stops at zero.
    if (totalFiringAgents > 0) totalFiringAgents -= 1;
}

void SquadFire::FirstShot() {
    TrackLevel();
    if (!isFirstFire) return;
    // The first shot is used up even when there is no audio manager.
    isFirstFire = false;
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    if (Random::Range(0, 2) == 0)
        audio->PlayAttack();
    else
        audio->PlayFire();
}

}  // namespace CombatAI
