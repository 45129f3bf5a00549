/*
 * Decides frame by frame whether the collider on this object is enabled, from the game mode, the
 * automatic fire setting and what the weapon's ray has found. Start destroys the object outside
 * Assault, and otherwise may schedule a first enable. Update makes the same decision anew each
 * time, so its result overrides whatever EnableCollider or DisableCollider set before.
 */
#include "player/weapons/aimassist/AimAssistObject.h"

#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "player/weapons/WeaponBehavior.h"

Ref<AimAssistObject> AimAssistObject::instance;

namespace {
constexpr float kFirstEnable = 0.5f;
const bool registered =
    (StaticReset::Register("AimAssistObject", [] { AimAssistObject::instance = nullptr; }), true);

bool Assault() {
    return LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT;
}
}  // namespace

const MessageTable& AimAssistObject::Messages() const {
    // These names match the strings given to Invoke and CancelInvoke, so rename them together.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("EnableCollider", &AimAssistObject::EnableCollider),
                                     MessageEntry::Of("DisableCollider", &AimAssistObject::DisableCollider)});
    return table;
}

void AimAssistObject::Start() {
    instance = this;
    if (!Assault()) {
        Destroy(gameObject());
        return;
    }
    if (WeaponBehavior::instance && WeaponBehavior::isAutoFire) Invoke("EnableCollider", kFirstEnable);
}

void AimAssistObject::Update() {
    const WeaponBehavior* weapon = WeaponBehavior::instance.get();
    // Without a weapon instance only the mode counts, and in Assault the collider is then on.
    const bool off = !Assault() || (weapon && (!WeaponBehavior::isAutoFire || weapon->raycastedObject));
    SwitchCollider(!off);
}

void AimAssistObject::OnDisable() {
    CancelInvoke("EnableCollider");
}

void AimAssistObject::EnableCollider() {
    SwitchCollider(true);
}

void AimAssistObject::DisableCollider() {
    SwitchCollider(false);
}

void AimAssistObject::SwitchCollider(bool on) {
    Collider* zone = GetComponent<Collider>();
    // The state is compared first, so the per-frame call from Update touches the collider only on
    // a change.
    if (zone && zone->enabled() != on) zone->SetEnabled(on);
}
