/*
 * Runs the level's opening view and then hands over to the main camera. After a short delay,
 * starting picks a coroutine by game mode, or skips straight to play. The Assault and other intros
 * wait and finish in ClosingStep, while the Sniper intro places this camera at the target and lets
 * Update fly it back, finishing in EndFlight. The manager is looked up afresh after waits, since
 * it may be gone by then. Both endings switch this component off before opening the main view.
 */
#include "campaign/screens/SniperStartZoom.h"

#include <algorithm>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/camera/SmoothMouseLook.h"

namespace {
constexpr float kStartDelay = 0.5f;
constexpr float kObjectivesShown = 1.78f;
constexpr float kFarClip = 250.0f;
constexpr float kSniperFarClip = 1000.0f;
constexpr float kSwitchedOffDepth = 50.0f;
constexpr float kWeaponsHiddenDepth = -20.0f;
constexpr float kLookDelay = 0.1f;
constexpr float kPlaceDelay = 0.5f;
constexpr float kFlightDelay = 1.0f;
// The objectives panel's close button, hidden while the start camera shows the objectives.
constexpr int kCloseButtonChild = 2;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The button is found by position, so the order of the panel's children matters. A panel with
// fewer than three children is left alone.
void ShowCloseButton(GameManager& manager, bool shown) {
    GameObject* panel = manager.ObjectivesPanel.get();
    if (panel && panel->transform().childCount() > kCloseButtonChild)
        panel->transform().GetChild(kCloseButtonChild)->gameObject().SetActive(shown);
}

void OpenTheView(GameManager& manager, float farClip) {
    if (!manager.mainCamera) return;
    manager.mainCamera->farClipPlane = farClip;
    manager.mainCamera->SetEnabled(true);
}

// Depth sets the order in which cameras draw: at -20 the weapons camera draws before cameras of
// higher depth and is painted over, at 0 it returns to its place in play.
void SetWeaponsDepth(GameManager& manager, float depth) {
    if (!manager.weaponsCamera) return;
    if (auto* camera = manager.weaponsCamera->GetComponent<Camera>()) camera->depth = depth;
}
}  // namespace

const MessageTable& SniperStartZoom::Messages() const {
    // Built once and extends the base class's table. The name must match the string given to
    // Invoke and CancelInvoke.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("starting", &SniperStartZoom::starting)});
    return table;
}

void SniperStartZoom::Start() {
    Invoke("starting", kStartDelay);
}

// SwitchOff also leads here by disabling the component; if the delayed call has already run, there
// is nothing left to cancel.
void SniperStartZoom::OnDisable() {
    CancelInvoke("starting");
}

Camera* SniperStartZoom::OwnCamera() const {
    return GetComponent<Camera>();
}

void SniperStartZoom::starting() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    const int mode = LevelSelectionNew::modeSelection;
    if (mode != LevelSelectionNew::ASSAULT) {
        Show(gameUI, false);
        if (mode == LevelSelectionNew::SNIPER)
            StartCoroutine("Intro", SniperIntro());
        else
            StartCoroutine("Intro", OtherIntro());
        return;
    }
    if (manager->mainCamera) manager->mainCamera->farClipPlane = kFarClip;
    // The switch-over is done directly here, without ShowObjectives, because no intro runs that
    // would end in ClosingStep.
    if (PlayerPrefs::GetInt("levelUnlocked-5") != 1) {
        // A new player goes straight into the fight.
        SwitchOff();
        OpenTheView(*manager, kFarClip);
        return;
    }
    // Keeps the player from closing the objectives during the 1.78 seconds they are shown;
    // ClosingStep brings the button back.
    ShowCloseButton(*manager, false);
    Show(gameUI, false);
    StartCoroutine("Intro", AssaultIntro());
}

Routine SniperStartZoom::AssaultIntro() {
    if (GameManager* manager = GameManager::Instance.get()) {
        Show(manager->ObjectivesPanel, true);
        manager->ListObjectives(0);
    }
    co_await WaitForSeconds(kObjectivesShown);
    ClosingStep();
}

Routine SniperStartZoom::OtherIntro() {
    co_await WaitForSeconds(kObjectivesShown);
    ClosingStep();
}

Routine SniperStartZoom::SniperIntro() {
    if (GameManager* manager = GameManager::Instance.get()) SetWeaponsDepth(*manager, kWeaponsHiddenDepth);
    co_await WaitForSeconds(kLookDelay);
    // The saved level counts from 1 and the targets from 0, so level 3 uses index 2. An unset
    // level of 0 becomes -1 and fails the range test below.
    level = PlayerPrefs::GetInt(MenuKeys::SniperCurrentLevel) - 1;
    GameManager* manager = GameManager::Instance.get();
    // A level the targets do not cover has no target to show: the objectives come at once.
    const bool known = level >= 0 && level < static_cast<int>(targets.size()) && targets[std::size_t(level)];
    if (!manager || !known) {
        ClosingStep();
        co_return;
    }
    flightStart = targets[std::size_t(level)];
    // The player's view is turned to the target first, because its rotation is copied to this
    // camera after the wait. The flight back then keeps the direction the player will be looking
    // in.
    if (manager->fpsCamera) manager->fpsCamera->ForceLookAt(flightStart->position());
    Show(manager->gamePlayPanel, false);
    co_await WaitForSeconds(kPlaceDelay);
    // The target may have been destroyed during the wait, so it is tested again before its
    // position is used.
    if (!flightStart) {
        ClosingStep();
        co_return;
    }
    if ((manager = GameManager::Instance.get()) && manager->fpsCamera)
        transform().SetRotation(manager->fpsCamera->transform().rotation());
    transform().SetPosition(flightStart->position());
    // The same sky and reach as the player's view it flies back into.
    if (Camera* own = OwnCamera(); own && manager && manager->mainCamera) {
        own->backgroundColor = manager->mainCamera->backgroundColor;
        own->clearFlags = manager->mainCamera->clearFlags;
        // The same reach that EndFlight gives the main camera, so distant scenery does not vanish
        // when the view changes over.
        own->farClipPlane = kSniperFarClip;
    }
    co_await WaitForSeconds(kFlightDelay);
    // Hands over to Update, which does the flying.
    move = true;
}

void SniperStartZoom::Update() {
    if (!move) return;
    GameManager* manager = GameManager::Instance.get();
    // If either end of the path is lost in mid-flight, the flight finishes at once instead of
    // leaving the player with the start camera.
    if (!manager || !manager->mainCamera || !flightStart) {
        move = false;
        EndFlight();
        return;
    }
    // The speed falls with the distance left: with step 0.85 it is 0.85 per second at the start
    // and 0.425 halfway. The floor of 0.1 holds it at 0.085 from 0.9 on; without it the value
    // would creep toward 1 and never get there. The whole flight takes about 3.9 seconds.
    lerpAmount += Time::deltaTime * step * std::clamp(1.0f - lerpAmount, 0.1f, 1.0f);
    // A long frame can carry lerpAmount past 1, and the clamp keeps the camera from overshooting
    // the player.
    const float t = std::clamp(lerpAmount, 0.0f, 1.0f);
    transform().SetPosition(
        Vector3::Lerp(flightStart->position(), manager->mainCamera->transform().position(), t));
    if (lerpAmount >= 1.0f) {
        move = false;
        EndFlight();
    }
}

void SniperStartZoom::EndFlight() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        SwitchOff();
        return;
    }
    manager->ShowObjectives();
    Show(manager->gamePlayPanel, true);
    SwitchOff();
    OpenTheView(*manager, kSniperFarClip);
    SetWeaponsDepth(*manager, 0.0f);
}

// The ending for intros without a flight. It restores the close button hidden by starting and
// gives the main camera the shorter reach of 250, against 1000 after a Sniper flight.
void SniperStartZoom::ClosingStep() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        SwitchOff();
        return;
    }
    manager->ShowObjectives();
    ShowCloseButton(*manager, true);
    SwitchOff();
    OpenTheView(*manager, kFarClip);
}

void SniperStartZoom::SwitchOff() {
    if (Camera* camera = OwnCamera()) {
        camera->depth = kSwitchedOffDepth;
        camera->SetEnabled(false);
    }
    // Disabling the component stops Update as well, so this comes last, after the camera itself is
    // off.
    SetEnabled(false);
}
