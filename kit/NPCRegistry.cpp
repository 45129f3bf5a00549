/*
 * Keeps the list of living characters and answers who should be attacked. FindClosestTarget scans
 * the list for the nearest hostile character, weighs it against the player and writes the choice
 * straight into the asking AI. The distance fields are scratch values overwritten by each search.
 * Characters leave the list through UnregisterNPC when they die.
 */
#include "kit/NPCRegistry.h"

#include <algorithm>

#include "kit/AI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"

void NPCRegistry::Start() {
    FindPlayer();
}

// Returns at once when the player is known. Each search calls it too, so a player who appears
// after Start is still found.
void NPCRegistry::FindPlayer() {
    if (playerObj) return;
    if (const Camera* main = Camera::main())
        if (const CameraControl* view = main->GetComponent<CameraControl>()) playerObj = view->playerObj;
    if (GameObject* player = playerObj.get()) {
        playerTransform = &player->transform();
        FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
    }
}

void NPCRegistry::RegisterNPC(AI* NpcAI) {
    if (!NpcAI) return;
    for (const Ref<AI>& npc : Npcs)
        if (npc.get() == NpcAI) return;
    Npcs.emplace_back(NpcAI);
}

void NPCRegistry::UnregisterNPC(AI* NpcAI) {
    // Also sweeps out references to characters that no longer exist.
    std::erase_if(Npcs, [NpcAI](const Ref<AI>& npc) { return !npc || npc.get() == NpcAI; });
}

bool NPCRegistry::Hostile(int a, int b) {
    // Tested first, so members of faction 3 spare one another.
    if (a == b) return false;
    if (a == 3 || b == 3) return true;
    return (a == 1 && b == 2) || (a == 2 && b == 1);
}

void NPCRegistry::FindClosestTarget(GameObject* NPC, AI& NpcAI, const Vector3& myPos, float distance,
                                    int myFaction) {
    (void)NPC;
    FindPlayer();
    nearestNpcDist = distance;
    // Without a player the distance is set just out of range.
    playerDist = playerTransform ? Vector3::Distance(myPos, playerTransform->position()) : distance + 1.0f;
    playerDistMod = distance;
    if (!NpcAI.heardPlayer && FPSWalker) {
        // A crouching player is noticed nearer, a prone one nearer still.
        if (FPSWalker->crouched) playerDistMod = NpcAI.sneakRangeMod * distance;
        // Comes second, so prone wins if both are set. With a range of 20 and a sneakRangeMod of
        // 0.5, crouching gives 10 and prone 7.5. A player already heard gets no such reduction.
        if (FPSWalker->prone) playerDistMod = NpcAI.sneakRangeMod * 0.75f * distance;
    }
    AI* closest = nullptr;
    for (const Ref<AI>& npc : Npcs) {
        AI* other = npc.get();
        if (!other || other == &NpcAI || !other->isActiveAndEnabled()) continue;
        NpcDist = Vector3::Distance(myPos, other->transform().position());
        if (NpcDist < distance && NpcDist < nearestNpcDist && Hostile(myFaction, other->factionNum)) {
            closest = other;
            nearestNpcDist = NpcDist;
        }
    }
    const bool takesPlayer = myFaction == 2 || myFaction == 3;
    // The player must be nearer than the closest enemy found: at 6 against an enemy at 8, the
    // player is chosen.
    if (takesPlayer && playerTransform && playerDist < playerDistMod && playerDist < nearestNpcDist) {
        NpcAI.TargetPlayer();
        return;
    }
    // A hunter goes for the player at any distance, even past a nearer enemy.
    if (NpcAI.huntPlayer) {
        NpcAI.TargetPlayer();
        return;
    }
    // With nobody in range the previous target is left as it was.
    if (!closest) return;
    NpcAI.target = &closest->transform();
    NpcAI.TargetAIComponent = closest;
    NpcAI.TargetCharacterDamageComponent = closest->CharacterDamageComponent;
    NpcAI.targetEyeHeight = closest->eyeHeight;
    NpcAI.lastVisibleTargetPosition = closest->EyePoint();
}

void NPCRegistry::MoveFolowingNpcs(const Vector3& position) {
    bool spoken = false;
    for (const Ref<AI>& npc : Npcs) {
        AI* each = npc.get();
        if (!each || each->factionNum != 1 || each->leadPlayer || !(each->followPlayer || each->orderedMove))
            continue;
        each->GoToPosition(position, true);
        each->followPlayer = false;
        if (spoken) continue;
        // Set before the voice is checked, so only the first character sent may answer, and if it
        // has no line nobody does.
        spoken = true;
        const AudioClipRef& line = Random::value() < 0.5f ? each->moveToFx1 : each->moveToFx2;
        if (AudioSource* voice = each->vocalFx.get(); voice && line) {
            voice->SetPitch(Random::Range(0.94f, 1.0f));
            // Zero makes the sound fully 2D, so the reply is heard at full volume however far away
            // the character is.
            voice->spatialBlend = 0.0f;
            voice->PlayOneShot(line, each->vocalVol);
        }
    }
}
