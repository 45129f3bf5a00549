/*
 * Flies a camera to a grenade and back as a small state machine driven by Update. TakeGrenade
 * stores the target and the starting view, then enables the component, and OnEnable hides the HUD
 * and protects the player. Forward and BackStep each end their leg on coming near enough; the
 * second one sets the time scale back to 1 and starts Closing, which undoes what OnEnable did.
 */
#include "campaign/cutscenes/GrenadeCutScene.h"

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

namespace {
constexpr const char* kKey = "GrenadeCutScene";
constexpr float kNear = 2.0f;
constexpr double kPauseAtGrenade = 0.5;
constexpr float kHudBackAfter = 5.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

GameObject* GamePlayPanel() {
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->gamePlayPanel.get() : nullptr;
}
}  // namespace

void GrenadeCutScene::ArmForThisLevel() {
    // The soldiers carry grenades once the third level is done.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT) return;
    // The key blocks arming by its mere presence, so even a stored 0 counts as already armed.
    if (PlayerPrefs::GetInt("levelUnlocked-3") != 1 || PlayerPrefs::HasKey(kKey)) return;
    PlayerPrefs::SetInt(kKey, 1);
}

FPSPlayer* GrenadeCutScene::Player() const {
    if (_fpsPlayer) return _fpsPlayer.get();
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->fpsPlayer.get() : nullptr;
}

bool GrenadeCutScene::TakeGrenade(GameObject& grenade) {
    // The component stays enabled until Closing has finished its wait, so grenades are also
    // refused during the five seconds after play resumes.
    if (enabled() && gameObject().activeInHierarchy()) return false;
    // Must come before the object and component are enabled, because OnEnable reads the grenade's
    // position from it.
    target_1 = &grenade.transform();
    if (Camera* main = Camera::main()) {
        transform().SetPosition(main->transform().position());
        transform().SetRotation(main->transform().rotation());
    }
    gameObject().SetActive(true);
    if (Camera* camera = GetComponent<Camera>()) camera->SetEnabled(true);
    // Closing disables the component but leaves the object active, so on a later fly-by this call
    // is what brings OnEnable about.
    SetEnabled(true);
    return true;
}

void GrenadeCutScene::OnEnable() {
    if (FPSPlayer* player = Player()) player->invulnerable = true;
    Show(grenadeCutScenePanel, true);
    if (GameObject* panel = GamePlayPanel()) panel->SetActive(false);
    Show(crosshair, false);
    _state = State::Forward;
    // Each fly-by flies both ways afresh.
    moveForward = moveBackward = closing = false;
    if (target_1) grenadeSeenAt = target_1->position();
}

void GrenadeCutScene::Update() {
    // Scaled time would give a step of zero while the game is frozen.
    const float step = speed * Time::unscaledDeltaTime;
    switch (_state) {
        case State::Forward:
            Forward(step);
            break;
        case State::Barckward:
            if (Time::realtimeSinceStartupAsDouble - backStepsFrom >= kPauseAtGrenade) BackStep(step);
            break;
        case State::Done:
            LookAtGrenade();
            break;
    }
}

void GrenadeCutScene::LookAtGrenade() {
    // The grenade bursts once play goes on; the camera keeps to where it was.
    if (target_1) grenadeSeenAt = target_1->position();
    // A look direction needs some length, so the rotation is left alone when the camera is within
    // 0.0001 units of the point.
    if ((grenadeSeenAt - transform().position()).sqrMagnitude() > 1e-8f) transform().LookAt(grenadeSeenAt);
}

void GrenadeCutScene::Forward(float step) {
    if (!moveForward && target_1)
        transform().SetPosition(Vector3::MoveTowards(transform().position(), target_1->position(), step));
    LookAtGrenade();
    // Tested after the move, so the leg ends in the frame that brings the camera within 2 units:
    // from 10 units away at speed 1 it takes about 8 seconds.
    if (Vector3::Distance(transform().position(), grenadeSeenAt) >= kNear) return;
    moveForward = true;
    _state = State::Barckward;
    // Looked up only at the turn; the transform is then read every frame, so the camera follows a
    // player who moves.
    GameObject* player = GameObject::FindWithTag("Player");
    target_2 = player ? &player->transform() : nullptr;
    backStepsFrom = Time::realtimeSinceStartupAsDouble;
}

void GrenadeCutScene::BackStep(float step) {
    if (!moveBackward && target_2)
        transform().SetPosition(Vector3::MoveTowards(transform().position(), target_2->position(), step));
    LookAtGrenade();
    // Without a player to fly back to, play goes on from the grenade.
    if (target_2 && Vector3::Distance(transform().position(), target_2->position()) >= kNear) return;
    moveBackward = true;
    _state = State::Done;
    // Play resumes here, while the player stays invulnerable and the HUD hidden until Closing
    // ends.
    Time::timeScale = 1.0f;
    if (!closing) {
        closing = true;
        StartCoroutine("Closing", Closing());
    }
}

Routine GrenadeCutScene::Closing() {
    co_await WaitForSecondsRealtime(kHudBackAfter);
    if (Camera* camera = GetComponent<Camera>()) camera->SetEnabled(false);
    // No wait follows, so the protection and the HUD are switched back in the same run as the
    // camera goes off.
    SetEnabled(false);
    if (FPSPlayer* player = Player()) player->invulnerable = false;
    Show(grenadeCutScenePanel, false);
    Show(crosshair, true);
    if (GameObject* panel = GamePlayPanel()) panel->SetActive(true);
}
