/*
 * Waits, triggers the fade-out animation, and loads the game scene once OnFadeComplete is called
 * by name through the message table.
 */
#include "menu/LevelChanger.h"

#include "platform/animation/Animator.h"
#include "platform/scene/SceneManager.h"

const MessageTable& LevelChanger::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("OnFadeComplete", &LevelChanger::OnFadeComplete)});
    return table;
}

void LevelChanger::Start() {
    StartCoroutine("FadeToLevel", FadeToLevel());
}

void LevelChanger::OnDisable() {
    StopCoroutine("FadeToLevel");
}

Routine LevelChanger::FadeToLevel() {
    // Real time keeps the wait running even when the time scale is zero.
    co_await WaitForSecondsRealtime(kFadeAfter);
    if (_animator) _animator->SetTrigger("FadeOut");
}

void LevelChanger::OnFadeComplete() {
    SceneManager::LoadScene("Game");
}
