/*
 * Turns named events into animator triggers and sets up the soldier's hang. The rope stays hidden
 * from Awake until PlayHangingAnim has placed the soldier and given him a body. References that
 * are not set are skipped one by one.
 */
#include "campaign/cutscenes/Fade.h"

#include "platform/physics/Rigidbody.h"

const MessageTable& Fade::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("PlayHangingAnim", &Fade::PlayHangingAnim),
         MessageEntry::Of("FadeIn", &Fade::FadeIn), MessageEntry::Of("FadeOut", &Fade::FadeOut)});
    return table;
}

void Fade::Awake() {
    if (_ropeModel) _ropeModel->SetActive(false);
}

void Fade::PlayHangingAnim() {
    if (audioSource) audioSource->Play();
    if (_playerAnimator) _playerAnimator->SetTrigger("CanHang");
    // The pose is set before the body is added, so physics starts from the right place. A repeated
    // call moves him back and reuses the body he has.
    if (_playerModel) {
        if (_playerTransform) {
            _playerModel->transform().SetPosition(_playerTransform->position());
            _playerModel->transform().SetRotation(_playerTransform->rotation());
        }
        // From here physics carries him on the rope.
        if (!_playerModel->GetComponent<Rigidbody>()) _playerModel->AddComponent<Rigidbody>();
    }
    if (_ropeModel) _ropeModel->SetActive(true);
    if (_camera) _camera->SetActive(true);
}

void Fade::FadeIn() {
    if (_animator) _animator->SetTrigger("FadeIn");
}

void Fade::FadeOut() {
    if (_animator) _animator->SetTrigger("FadeOut");
}
