#include "scenes/LevelWiring.h"

#include "ads/rewards/RewardTargets.h"
#include "ai/core/AIHooks.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "campaign/GameManager.h"
#include "campaign/fail/LevelFailHooks.h"
#include "campaign/hud/HudHooks.h"
#include "campaign/markers/MarkerHudManager.h"
#include "campaign/road/LevelRewardSystem.h"
#include "platform/core/GameObject.h"
#include "player/camera/bulletcam/BulletCamHooks.h"
#include "player/weapons/hits/HitHooks.h"

namespace {
void MarkersShown(bool shown) {
    if (MarkerHudManager* markers = MarkerHudManager::instance()) markers->SetEnabled(shown);
}

// The guns ride on the soldiers themselves: switched off, not hidden, so the last enemy stays in view.
void StopEnemyGuns() {
    for (CombatAI::GunScript* gun : FindObjectsOfType<CombatAI::GunScript>())
        gun->SetEnabled(false);
}
}  // namespace

void LevelWiring::Wire(GameManager& level) {
    Ref<GameManager> self = &level;
    RewardTargets::levelStartGun = [self] {
        if (self) self->GetLevelStartGunReward();
    };
    RewardTargets::levelEndLuckyBox = [self](int box) {
        GameManager* m = self.get();
        if (!m) return;
        if (box == 1) m->GetEndReward1();
        if (box == 2) m->GetEndReward2();
        if (box == 3) m->GetEndReward3();
    };
    HudHooks::freeSecret = [](GameManager& m) { m._FreeSecretButton(); };
    HudHooks::setMarkerHud = MarkersShown;
    LevelFailHooks::markerHud = MarkersShown;
    BulletCamHooks::hideEnemyMarkers = [] { MarkersShown(false); };
    CombatAI::AIHooks::markerForceDelay = [] {
        if (MarkerHudManager* markers = MarkerHudManager::instance()) markers->ForceDelay();
    };
    HitHooks::deactivateEnemyGuns = StopEnemyGuns;
    // Four soldiers firing at once: the player hears a take-cover call, then the call rests a while.
    CombatAI::GunHooks::playCoverSound = [self] {
        if (self && self->allowCoverSound) self->PlayCoverSound();
    };
    // A claimed road gun: the complete panel gives way to the gun's display.
    RewardTargets::showRewardGunCard = [self](int) {
        if (self && self->levelCompletePanel) self->levelCompletePanel->SetActive(false);
        LevelRewardSystem* road = LevelRewardSystem::instance.get();
        if (road && road->rewardGunObject) road->rewardGunObject->SetActive(true);
    };
}
