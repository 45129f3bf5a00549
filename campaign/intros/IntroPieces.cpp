/*
 * Drives the moving parts of an intro from the scene's transforms. RopeHold moves the joint's
 * anchor in FixedUpdate and redraws the rope in LateUpdate, while the fade and the camera also
 * follow in LateUpdate, once the frame's Update calls have run. The message tables let LetGo and
 * EndIntro be called by name.
 */
#include "campaign/intros/IntroPieces.h"

#include <algorithm>

#include "campaign/screens/SceneStart.h"
#include "platform/physics/Joint.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kRopeThickness = 0.05f;
}

const MessageTable& RopeHold::Messages() const {
    static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("LetGo", &RopeHold::LetGo)});
    return table;
}

void RopeHold::FixedUpdate() {
    if (rope && rope->enabled() && hangPoint) rope->SetConnectedAnchor(hangPoint->position());
}

void RopeHold::LateUpdate() {
    if (!ropeModel || !ropeModel->activeSelf() || !hangPoint) return;
    const Vector3 top = hangPoint->position();
    const Vector3 bottom = transform().TransformPoint(hands);
    const Vector3 along = bottom - top;
    const float length = along.magnitude();
    // With the two ends this close there is no direction to look along, and the division by length
    // below would fail.
    if (length < 1e-3f) return;
    Transform& line = ropeModel->transform();
    line.SetPosition((top + bottom) * 0.5f);
    // The box's z axis is turned along the rope, so z alone carries the length: ends 3 units apart
    // give a scale of 0.05, 0.05, 3.
    line.SetRotation(Quaternion::LookRotation(along / length));
    line.SetLocalScale({kRopeThickness, kRopeThickness, length});
}

void RopeHold::LetGo() {
    // Disabling the joint also stops FixedUpdate moving its anchor, and hiding the model stops
    // LateUpdate stretching it.
    if (rope) rope->SetEnabled(false);
    if (ropeModel) ropeModel->SetActive(false);
}

void FadeCover::LateUpdate() {
    if (!image || !cover) return;
    const float shown = std::clamp(cover->localPosition().y, 0.0f, 1.0f);
    Color color = image->color();
    if (color.a == shown) return;
    color.a = shown;
    image->SetColor(color);
}

void IntroLookAt::LateUpdate() {
    if (!subject) return;
    const Vector3 at = subject->position() + Vector3(0.0f, 1.0f, 0.0f);
    if ((at - transform().position()).sqrMagnitude() > 1e-6f) transform().LookAt(at);
}

void IntroAnchor::Start() {
    GameObject* spawn = GameObject::FindWithTag("PlayerSpawnPoint");
    if (!spawn) return;
    transform().SetPosition(spawn->transform().position());
    // Takes the yaw alone, so a tilted spawn point still leaves the intro upright.
    transform().SetRotation(Quaternion::Euler(0.0f, spawn->transform().eulerAngles().y, 0.0f));
}

const MessageTable& IntroFailsafe::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("EndIntro", &IntroFailsafe::EndIntro)});
    return table;
}

void IntroFailsafe::EndIntro() {
    if (scene) scene->OnSceneEnd();
}
