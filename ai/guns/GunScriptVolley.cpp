// The volley clock of a soldier's gun: one volley is an optional settle into cover, a grenade try and the
// sound of the shots, the bursts, then a pause or a reload. Each step either goes on at once or waits.
#include <algorithm>

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/SquadFire.h"
#include "ai/senses/SoundScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
// Multiplies coverTransitionTime: 0.45 s in cover gives a wait of 0.675 s before the volley.
constexpr float kCoverSettleShare = 1.5f;
constexpr float kFirstVolleyTurnWait = 0.3f;
constexpr float kShortestLine = 0.00001f;

bool OpenMatch() {
    const int mode = LevelSelectionNew::modeSelection;
    return mode == LevelSelectionNew::FREEFORALL || mode == LevelSelectionNew::BR;
}
}  // namespace

// Holds fire in the open modes until the player has landed; without a match manager nothing is
// held back.
bool GunScript::BlockedByLanding() const {
    if (!OpenMatch()) return false;
    const MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    return match && !match->hasPlayerLanded;
}

// Only records the next step and its time. The loop in RunVolley then sees the wait and leaves, so
// a step should do nothing more to the clock after calling this.
void GunScript::WaitThen(float seconds, Step next) {
    step = next;
    wakeAt = Time::timeAsDouble + double(seconds);
    waitFrame = Time::frameCount;
}

bool GunScript::Waiting() const {
    // A wait begun in a frame never ends in that frame.
    return Time::frameCount == waitFrame || Time::timeAsDouble < wakeAt;
}

void GunScript::BeginVolley() {
    // The step stays Idle, so LateUpdate tries again next frame.
    if (BlockedByLanding()) return;
    if (InCampaign() && !isFiring) {
        SquadFire::JoinFiring();
        // Remembers that this gun joined the squad's count, so that EndVolley or StopVolley leaves
        // it exactly once.
        countedFiring = true;
    }
    isFiring = true;
    const BaseScript* agent = myAIBaseScript.get();
    if (agent && agent->inCover)
        WaitThen(coverTransitionTime * kCoverSettleShare, Step::Engage);
    else
        step = Step::Engage;
    // Starts the clock at once: without cover or a turn to wait for, a single-shot burst can fire
    // in this very frame.
    RunVolley();
}

// Runs as many steps as need no wait within one frame. The loop ends because each volley reaches a
// wait at the latest in EndVolley.
void GunScript::RunVolley() {
    while (step != Step::Idle && !Waiting())
        RunStep();
}

void GunScript::RunStep() {
    // Clears the old wait before the step runs, so a step that only sets the next one continues at
    // once. Frame -1 matches no real frame.
    waitFrame = -1;
    wakeAt = 0.0;
    switch (step) {
        case Step::Engage:
            Engage();
            break;
        case Step::StartBursts:
            StartBursts();
            break;
        case Step::Burst:
            Burst();
            break;
        case Step::Shot:
            Shot();
            break;
        case Step::AfterBurst:
            // Skipped bursts are counted too, so a volley with a blocked line still comes to an
            // end. At 0 the clock goes back to Burst, which then moves on to EndVolley.
            currentRoundsPerVolley -= 1;
            if (currentRoundsPerVolley > 0)
                WaitThen(timeBetweenBursts, Step::Burst);
            else
                step = Step::Burst;
            break;
        case Step::EndVolley:
            EndVolley();
            break;
        case Step::Reloaded:
            isReloading = false;
            currentBulletsUntilReload = bulletsUntilReload;
            // Adds a short random pause after the reload, up to 0.5 s by default; isWaiting stays
            // set until Done.
            WaitThen(minPauseTime * Random::value(), Step::Done);
            break;
        case Step::Done:
            isWaiting = false;
            step = Step::Idle;
            break;
        case Step::Idle:
            break;
    }
}

void GunScript::Engage() {
    const BaseScript* agent = myAIBaseScript.get();
    // A soldier that cannot fight now still passes through EndVolley, so it leaves the squad count
    // and pauses before its next try.
    if (!agent || !agent->engaging || agent->isMeleeing || agent->inParkour) {
        step = Step::EndVolley;
        return;
    }
    // Odds of 0.1 mean a grenade is tried in about one volley out of ten.
    if (LOSTargetTransform && !agent->isSprinting && Random::value() < oddsToSecondaryFire) TryGrenade();
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT && soundRadius > 0.0f && bulletSpawn)
        if (ControllerScript* controller = ControllerScript::currentController.get())
            controller->CreateSound(bulletSpawn->position(), soundRadius, enemyTeams);
    const AnimationScript* body = animationScript.get();
    // The wait for a turning body happens once per gun: a goes to 1 the first time the body is
    // found turning and skips the test in later volleys.
    if (body && a == 0 && GunHooks::currentlyRotating && GunHooks::currentlyRotating(*body)) {
        a = 1;
        WaitThen(kFirstVolleyTurnWait, Step::StartBursts);
        return;
    }
    step = Step::StartBursts;
}

// Needs LOSTargetTransform, which Engage has checked. The first try goes ahead even without a
// clear line; a later blocked one depends on needsLOSForSecondaryFire being off.
void GunScript::TryGrenade() {
    const bool clear = !bulletSpawn || !Physics::Linecast(bulletSpawn->position(),
                                                          LOSTargetTransform->position(), LOSLayermask);
    if (clear || !locatedNewGrenadeTargetYet) {
        locatedNewGrenadeTargetYet = true;
        FireOneGrenade();
    } else if (!needsLOSForSecondaryFire && canFireGrenadeAgain) {
        FireOneGrenade();
    }
    canFireGrenadeAgain = true;
}

void GunScript::StartBursts() {
    // Set first, so that the early return below ends the volley instead of repeating this step.
    step = Step::EndVolley;
    if (BlockedByLanding() || !LOSTargetTransform || !bulletSpawn) return;
    if (InCampaign()) SquadFire::FirstShot();
    const float distSqr = (LOSTargetTransform->position() - bulletSpawn->position()).sqrMagnitude();
    // Both limits were squared in DelayInAwake. The draw is capped by the bullets left: 20 bursts
    // drawn with 5 bullets remaining become 5.
    if (distSqr >= minimumDistToFireGun && distSqr <= maximumDistToFireGun)
        currentRoundsPerVolley =
            std::min(Random::Range(minBurstsPerVolley, maxBurstsPerVolley), currentBulletsUntilReload);
    step = Step::Burst;
}

void GunScript::Burst() {
    const BaseScript* agent = myAIBaseScript.get();
    // Checked again before each burst, because the target, the gun's state or the soldier's
    // movement may have changed during the wait.
    const bool mayGoOn = currentRoundsPerVolley >= 1 && enabled() && LOSTargetTransform && bulletSpawn &&
                         canCurrentlyFire && !(agent && (agent->isSprinting || agent->inParkour));
    if (!mayGoOn) {
        step = Step::EndVolley;
        return;
    }
    if (OutOfLineToFire() || FriendInTheWay()) {
        step = Step::AfterBurst;  // this burst is skipped
        return;
    }
    shotsLeftInBurst = shotsPerBurst;
    // With three shots the order is wait, shot, wait, shot, and the third follows in the same
    // frame as the second, since no wait is set once one shot is left.
    step = Step::Shot;
    // Every shot of the burst but the last waits its turn first.
    if (shotsLeftInBurst > 1) WaitThen(timeBetweenBurstBullets, Step::Shot);
}

void GunScript::Shot() {
    if (shotsLeftInBurst <= 0) {
        step = Step::AfterBurst;
        return;
    }
    // One round is counted per shot, however many pellets FireOneShot sends out.
    currentBulletsUntilReload -= 1;
    FireOneShot();
    shotsLeftInBurst -= 1;
    step = Step::Shot;
    if (shotsLeftInBurst > 1) WaitThen(timeBetweenBurstBullets, Step::Shot);
}

// Tells whether something on LOSLayermask blocks the line. Burst has already checked both
// transforms read here.
bool GunScript::OutOfLineToFire() const {
    const Vector3 from = bulletSpawn->position();
    const Vector3 toPoint = LOSTargetTransform->position() - from;
    const float distance = toPoint.magnitude();
    if (distance <= 0.0f) return false;
    // The last few metres before the target may be its own cover.
    const float reach = std::max(distance - distInFrontOfTargetAllowedForCover, kShortestLine);
    return Physics::Raycast(from, toPoint / distance, reach, LOSLayermask);
}

bool GunScript::FriendInTheWay() const {
    if (!checkForFriendlyFire || friendlyTag.empty() ||
        LevelSelectionNew::modeSelection == LevelSelectionNew::FREEFORALL)
        return false;
    const Vector3 from = bulletSpawn->position();
    const Vector3 toPoint = LOSTargetTransform->position() - from;
    const float distance = toPoint.magnitude();
    if (distance <= 0.0f) return false;
    // Tests the whole distance and looks at the hit the ray reports. The tag is read only after a
    // hit, so a result left in lineHit from an earlier call is not used.
    return Physics::Raycast(from, toPoint / distance, lineHit, distance, LOSLayermask) &&
           lineHit.tag() == friendlyTag;
}

void GunScript::EndVolley() {
    isWaiting = true;
    if (countedFiring) {
        SquadFire::LeaveFiring();
        countedFiring = false;
    }
    isFiring = false;
    // A reloadTime of 0 or less makes the gun reload after every volley, even with bullets left.
    if (currentBulletsUntilReload < 1 || reloadTime <= 0.0f) {
        isReloading = true;
        if (AudioSource* source = audioSource.get(); source && reloadSound)
            source->PlayOneShot(reloadSound, reloadSoundVolume);
        if (AnimationScript* body = animationScript.get(); body && GunHooks::playReloadAnimation)
            GunHooks::playReloadAnimation(*body);
        if (SoundScript* voice = soundScript.get()) voice->PlayReloadAudio();
        WaitThen(reloadTime, Step::Reloaded);
        return;
    }
    // With the defaults the pause lasts between 0.5 and 1 second.
    WaitThen(minPauseTime + Random::value() * randomPauseTimeAdd, Step::Done);
}

// Can be called twice, as on disable and then destroy, because countedFiring lets only the first
// call leave the squad count. A reload cut short does not refill the bullets, so the next
// EndVolley starts it again.
void GunScript::StopVolley() {
    if (countedFiring) {
        SquadFire::LeaveFiring();
        countedFiring = false;
    }
    step = Step::Idle;
    isFiring = false;
    isWaiting = false;
    isReloading = false;
}

}  // namespace CombatAI
