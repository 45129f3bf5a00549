#include "autoplay/ScriptedPlayer.h"

#include "campaign/GameManager.h"
#include "cover/Player.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"

ScriptedPlayer& ScriptedPlayer::Install() {
    if (ScriptedPlayer* running = FindObjectOfType<ScriptedPlayer>()) return *running;
    GameObject& object = GameObject::Create("Scripted Player");
    Object::DontDestroyOnLoad(object);
    return object.AddComponent<ScriptedPlayer>();
}

FPSPlayer* ScriptedPlayer::FindPlayer() {
    if (!player) {
        player = Ref<FPSPlayer>(FindObjectOfType<FPSPlayer>());
        pilot.Reset();
        coverPilot.Reset();
    }
    return player.get();
}

void ScriptedPlayer::FailOnceThenRevive(int level) {
    holdFireOnLevel = level;
    diedOnce = false;
    screens.acceptRevive = true;
}

// On the chosen level he lets the soldiers shoot him until his first death there (noted each frame,
// the screens' frames included, since he is not at the controls while the fail road runs).
bool ScriptedPlayer::HoldsFire() {
    if (holdFireOnLevel <= 0 || diedOnce) return false;
    const GameManager* level = GameManager::Instance.get();
    if (!level || !level->runsCampaignLevel ||
        LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT ||
        level->levelIndexAnalytics != holdFireOnLevel)
        return false;
    if (level->isLevelFailed) diedOnce = true;
    return !diedOnce;
}

void ScriptedPlayer::Update() {
    const bool holdsFire = HoldsFire();
    if (screens.Step(Time::realtimeSinceStartupAsDouble)) {
        VirtualPad::Release();
        return;
    }
    FPSPlayer* body = FindPlayer();
    if (!body || !body->isActiveAndEnabled() || body->hitPoints <= 0.0f || Time::timeScale <= 0.0f) {
        VirtualPad::Release();
        return;
    }
    // The cover mode fights from its covers.
    if (const CoverStrike::Player* cover = CoverStrike::Player::Instance.get()) {
        coverPilot.Step(*body, *cover, Time::time).Apply();
        return;
    }
    pilot.sniping = LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER;
    VirtualPad hands = pilot.Step(*body, Time::time);
    HoldAutoShoot(holdsFire);
    if (holdsFire) hands.fire = hands.zoom = false;
    hands.Apply();
}

// Holding his fire includes the auto-shoot setting, which would fire for him whenever his sights cross a
// soldier; it is given back as it was once he has fallen.
void ScriptedPlayer::HoldAutoShoot(bool holding) {
    if (holding && !autoShootHeld) {
        autoShootWas = WeaponBehavior::isAutoFire;
        autoShootHeld = true;
    }
    if (holding) {
        WeaponBehavior::isAutoFire = false;
    } else if (autoShootHeld) {
        WeaponBehavior::isAutoFire = autoShootWas;
        autoShootHeld = false;
    }
}

void ScriptedPlayer::OnDisable() {
    VirtualPad::Release();
}
