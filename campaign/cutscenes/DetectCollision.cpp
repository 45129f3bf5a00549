/*
 * Runs one step of the intro when the player first enters the trigger, chosen by the tag of the
 * zone's own object. The swing and camera steps act at once, while the dirt step starts the fade
 * and schedules Stop, which tells the scene it has ended.
 */
#include "campaign/cutscenes/DetectCollision.h"

#include "campaign/cutscenes/Fade.h"
#include "campaign/screens/SceneStart.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kEndAfterFade = 1.0f;
}

const MessageTable& DetectCollision::Messages() const {
    // The name must stay equal to the string used by Invoke and CancelInvoke.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Stop", &DetectCollision::Stop)});
    return table;
}

void DetectCollision::OnTriggerEnter(Collider& other) {
    if (isHere || other.gameObject().tag != "Player") return;
    // Set before the tag is looked at, so a zone whose tag matches no step is used up too.
    isHere = true;
    const std::string& role = gameObject().tag;
    if (role == "Swing") Swing();
    if (role == "SwitchCam") SwitchCam();
    if (role == "Dirt") Dirt();
}

void DetectCollision::Swing() {
    if (audioSource) audioSource->Stop();
    if (!_playerModel) return;
    if (auto* body = _playerModel->GetComponent<Rigidbody>()) {
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body->SetFreezeRotation(true);
    }
    if (auto* animator = _playerModel->GetComponentInChildren<Animator>()) animator->SetTrigger("CanJump");
}

void DetectCollision::SwitchCam() {
    if (closeUpCam) closeUpCam->SetActive(true);
    if (!audioSource) return;
    audioSource->Stop();
    if (landingSound) audioSource->PlayOneShot(landingSound);
}

void DetectCollision::Dirt() {
    if (_fade) _fade->FadeIn();
    Invoke("Stop", kEndAfterFade);
}

void DetectCollision::OnDisable() {
    // A zone switched off during the second after the fade no longer ends the scene.
    CancelInvoke("Stop");
}

void DetectCollision::Stop() {
    if (scene) scene->OnSceneEnd();
}
