/*
 * Turns floating text relative to the main camera each frame and, on a named message, destroys the
 * text's parent, which takes the text with it.
 */
#include "player/weapons/effects/DamageText.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

void LookAtDamageText::Update() {
    const Camera* main = Camera::main();
    if (!main) return;
    Transform& text = transform();
    text.LookAt(main->transform().position());
    // LookAt leaves forward pointing at the camera; looking along its negative turns the text half
    // round about its own up axis.
    text.SetRotation(Quaternion::LookRotation(-text.forward(), text.up()));
}

const MessageTable& DestroyDamageText::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DestroyParent", &DestroyDamageText::DestroyParent)});
    return table;
}

void DestroyDamageText::DestroyParent() {
    if (Transform* parent = transform().parent()) Destroy(parent->gameObject());
}
