#include "campaign/screens/SniperStartZoom.h"

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr float kStartDelay = 0.5f;
constexpr float kObjectivesShown = 1.78f;
constexpr float kFarClip = 250.0f;

void OpenTheView(GameManager& manager) {
    if (!manager.mainCamera) return;
    manager.mainCamera->farClipPlane = kFarClip;
    manager.mainCamera->SetEnabled(true);
}
}  // namespace

const MessageTable& SniperStartZoom::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("starting", &SniperStartZoom::starting),
                                     MessageEntry::Of("CloseIntro", &SniperStartZoom::CloseIntro)});
    return table;
}

void SniperStartZoom::Start() {
    Invoke("starting", kStartDelay);
}

void SniperStartZoom::OnDisable() {
    CancelInvoke("starting");
}

void SniperStartZoom::starting() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    const bool assault = LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT;
    if (assault && PlayerPrefs::GetInt("levelUnlocked-5") != 1) {
        // A new player goes straight into the fight.
        OpenTheView(*manager);
        SetEnabled(false);
        return;
    }
    if (gameUI) gameUI->SetActive(false);
    if (assault) manager->ListObjectives(0);
    if (manager->ObjectivesPanel) manager->ObjectivesPanel->SetActive(true);
    Invoke("CloseIntro", kObjectivesShown);
}

void SniperStartZoom::CloseIntro() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    manager->ShowObjectives();
    OpenTheView(*manager);
    SetEnabled(false);
}
