#include "autoplay/ScriptedPlayer.h"

#include "cover/Player.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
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

void ScriptedPlayer::Update() {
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
    pilot.Step(*body, Time::time).Apply();
}

void ScriptedPlayer::OnDisable() {
    VirtualPad::Release();
}
