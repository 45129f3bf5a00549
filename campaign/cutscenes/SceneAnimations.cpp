/*
 * Lets animation events show or hide a hand-held grenade, and picks a soldier's walking or sitting
 * trigger.
 */
#include "campaign/cutscenes/SceneAnimations.h"

#include "platform/animation/Animator.h"

const MessageTable& NadeScene::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("ShowHandNade", &NadeScene::ShowHandNade),
                                     MessageEntry::Of("HideHandNade", &NadeScene::HideHandNade)});
    return table;
}

void NadeScene::ShowHandNade() {
    if (HandNade) HandNade->SetActive(true);
}

void NadeScene::HideHandNade() {
    if (HandNade) HandNade->SetActive(false);
}

// The choice is made at each enabling, so a change to the patrol flag takes effect only when the
// component is next enabled.
void SoldierScene::OnEnable() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetTrigger(isPatrol ? "isWalkAnim" : "isSitAnim");
}
