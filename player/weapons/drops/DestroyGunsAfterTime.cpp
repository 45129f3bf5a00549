/*
 * Times out a dropped gun. Enabling schedules Hide by name and disabling cancels it, so a gun
 * shown again gets the full time, not the rest of an old countdown. When Hide goes through, it
 * destroys the gun and switches off the pickup button of the current mode. The message table ties
 * the name to the method, so its string must match the one given to Invoke.
 */
#include "player/weapons/drops/DestroyGunsAfterTime.h"

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/GameManagerStatic.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"

namespace {
constexpr int kCategoryIcons = 4;
constexpr int kButtonChild = 4;

// The button's category icons first, then the button itself.
void HideButton(GameObject* button) {
    if (!button) return;
    Transform& group = button->transform();
    for (int child = 0; child < kCategoryIcons && child < group.childCount(); ++child)
        group.GetChild(child)->gameObject().SetActive(false);
    if (group.childCount() > kButtonChild) group.GetChild(kButtonChild)->gameObject().SetActive(false);
}

// The three match modes share the match manager's button and assault uses the level manager's;
// other modes, or a missing manager, give null, which HideButton accepts.
GameObject* PickupButton() {
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::MULTIPLAYER || mode == LevelSelectionNew::FREEFORALL ||
        mode == LevelSelectionNew::BR) {
        const MultiPlayerManager* match = MultiPlayerManager::Instance.get();
        return match ? match->MultiplayerPickupBtn.get() : nullptr;
    }
    if (mode == LevelSelectionNew::ASSAULT) {
        const GameManager* level = GameManager::Instance.get();
        return level ? level->AssaultPickupBtn.get() : nullptr;
    }
    return nullptr;
}
}  // namespace

const MessageTable& DestroyGunsAfterTime::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Hide", &DestroyGunsAfterTime::Hide)});
    return table;
}

void DestroyGunsAfterTime::OnEnable() {
    Invoke("Hide", time);
}

void DestroyGunsAfterTime::OnDisable() {
    CancelInvoke("Hide");
}

void DestroyGunsAfterTime::Hide() {
    // Nothing is scheduled again on this return, so a gun spared here is not timed until it is
    // next enabled.
    if (GameManagerStatic::Instance().gunPickup) return;
    Destroy(gameObject());
    HideButton(PickupButton());
}
