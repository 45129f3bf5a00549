/*
 * Drives one link of an escort through two flags: OnTriggerStay sends the character off and sets
 * moved, then Update waits for its arrival and sets rotated. The character's own followed flag is
 * held during the walk, so no other link can redirect it before it arrives.
 */
#include "kit/MoveTrigger.h"

#include "kit/AI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"

void MoveTrigger::Start() {
    if (!isStartingTrigger) gameObject().SetActive(false);
    if (AI* npc = npcToMove.get()) {
        npc->followOnUse = false;
        npc->leadPlayer = true;
    }
}

void MoveTrigger::OnTriggerStay(Collider& other) {
    AI* npc = npcToMove.get();
    if (moved || !npc || !movePosition || other.gameObject().tag != "Player" || npc->followed) return;
    npc->GoToPosition(movePosition->position(), runToGoal);
    if (!followSnds.empty())
        if (AudioSource* voice = npc->vocalFx.get()) {
            voice->SetPitch(Random::Range(0.94f, 1.0f));
            voice->PlayOneShot(followSnds[static_cast<std::size_t>(Random::Range(0, int(followSnds.size())))],
                               followVol);
        }
    if (MoveTrigger* next = nextMoveTrigger.get()) {
        // Clearing both flags lets a link that was already used run again, so a chain may loop.
        next->gameObject().SetActive(true);
        next->moved = false;
        next->rotated = false;
    }
    npc->followed = true;
    moved = true;
}

void MoveTrigger::Update() {
    AI* npc = npcToMove.get();
    if (!moved || rotated || !npc || !movePosition) return;
    // Arrival means coming within the character's own pickNextDestDist, not reaching the exact
    // point.
    if (Vector3::Distance(npc->transform().position(), movePosition->position()) > npc->pickNextDestDist)
        return;
    if (npc->playerTransform) npc->StartRotateTowards(npc->playerTransform->position(), 10.0f, 2.0f, false);
    npc->followed = false;
    rotated = true;
    gameObject().SetActive(false);
}
