#include "campaign/hud/PauseKey.h"

#include "campaign/GameManager.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

void PauseKey::Update() {
    if (!Input::GetButtonDown("Pause")) return;
    GameManager* manager = GameManager::Instance.get();
    if (!manager || manager->isLevelCompleted || manager->isLevelFailed) return;
    if (manager->isLevelPause) {
        manager->_ResumeButton();
        return;
    }
    // Only a level being fought pauses: other panels that stop time keep their own buttons.
    if (Time::timeScale > 0.0f) manager->_PauseButton();
}
