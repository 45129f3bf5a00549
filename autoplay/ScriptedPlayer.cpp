#include "autoplay/ScriptedPlayer.h"

#include "cover/Player.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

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
    holdingSince = -1.0f;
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
    if (holdsFire) {
        hands.fire = hands.zoom = false;
        EndLastStand(*body);
    }
    hands.Apply();
}

// The loss must come on this level: a fight the soldiers do not finish is ended by a deadly hit.
void ScriptedPlayer::EndLastStand(FPSPlayer& body) {
    if (holdingSince < 0.0f) holdingSince = Time::time;
    if (Time::time - holdingSince < lastStandSeconds) return;
    Debug::Log("scripted player takes a deadly hit");
    body.ApplyDamage(body.hitPoints + 1.0f);
}

void ScriptedPlayer::OnDisable() {
    VirtualPad::Release();
}
