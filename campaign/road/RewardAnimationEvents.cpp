/*
 * Handlers that the reward animations reach by name through a message table. They switch panels,
 * pictures and music through the shared instances of the game manager, the road and the audio
 * manager, and leave out that step when the instance is absent.
 */
#include "campaign/road/RewardAnimationEvents.h"

#include "campaign/GameManager.h"
#include "campaign/road/LevelRewardSystem.h"
#include "foundation/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"

namespace LevelRoad {

const MessageTable& AnimationEvent::Messages() const {
    // Built on the first call and shared by all instances; it extends the base class's table.
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("RewardAnimationCompleted", &AnimationEvent::RewardAnimationCompleted),
         MessageEntry::Of("ShowMediumBanner", &AnimationEvent::ShowMediumBanner),
         MessageEntry::Of("ParticlesON", &AnimationEvent::ParticlesON)});
    return table;
}

void AnimationEvent::RewardAnimationCompleted() {
    if (GameManager* manager = GameManager::Instance.get())
        if (manager->levelCompletePanel) manager->levelCompletePanel->SetActive(true);
    gameObject().SetActive(false);
}

void AnimationEvent::ShowMediumBanner() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->PlayMainMenuThemeSound();
}

void AnimationEvent::ParticlesON() {
    LevelRewardSystem* road = LevelRewardSystem::instance.get();
    if (!road) return;
    // Child order is the contract here: child 0 is the still picture, child 1 the sparkle.
    for (const Ref<GameObject>& display : road->Gun) {
        if (!display) continue;
        Transform& holder = display->transform();
        if (holder.childCount() > 0) holder.GetChild(0)->gameObject().SetActive(false);
        if (holder.childCount() > 1) holder.GetChild(1)->gameObject().SetActive(true);
    }
}

}  // namespace LevelRoad
