/*
 * Enabling the handler publishes it as the shared instance, switches the level's manager on, and
 * then fits quality and resolution to the device. Skipping the drop intro is a second road to the
 * same manager, so it switches it on as well. Both roads pass over scene references that are not
 * set.
 */
#include "campaign/screens/CutSceneAssaultHandler.h"

#include <cmath>
#include <exception>

#include "campaign/GameManager.h"
#include "menu/MenuKeys.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Device.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/store/PlayerPrefs.h"

Ref<CutSceneAssaultHandler> CutSceneAssaultHandler::instance;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("CutSceneAssaultHandler", [] { CutSceneAssaultHandler::instance = nullptr; }),
     true);

constexpr int kLargeMemory = 3500;
constexpr int kMidMemory = 2000;
constexpr float kLargeScreenInches = 7.0f;

// Phones with less memory draw fewer pixels; a small screen loses more of them.
void ApplyResolution() {
    const int memory = Device::systemMemorySize;
    if (memory > kLargeMemory) {
        Screen::SetResolution(Screen::width, Screen::height, true, 144);
        return;
    }
    // A device that reports no dpi counts as 160, which also keeps the division below from
    // dividing by zero.
    const float dpi = Screen::dpi > 0.0f ? Screen::dpi : 160.0f;
    const float inches = std::sqrt(float(Screen::width) * float(Screen::width) +
                                   float(Screen::height) * float(Screen::height)) /
                         dpi;
    // With memory 2000 and a 1920 by 1080 screen at 400 dpi, the diagonal is about 5.5 inches, so
    // the share is 0.8 and the result 1536 by 864.
    const float share = memory > kMidMemory || inches >= kLargeScreenInches ? 0.9f : 0.8f;
    Screen::SetResolution(static_cast<int>(float(Screen::width) * share),
                          static_cast<int>(float(Screen::height) * share), true, 60);
}
}  // namespace

void CutSceneAssaultHandler::OnEnable() {
    try {
        instance = this;
        if (game)
            if (auto* manager = game->GetComponent<GameManager>()) manager->SetEnabled(true);
        if (PlayerPrefs::GetInt(MenuKeys::CurrentLevel) == 1 && Fence) Fence->SetActive(false);
        const int memory = Device::systemMemorySize;
        // Both limits are exclusive: exactly 3500 gives level 1 and exactly 2000 gives level 0.
        QualitySettings::SetQualityLevel(memory > kLargeMemory ? 2 : memory > kMidMemory ? 1 : 0);
        ApplyResolution();
    } catch (const std::exception&) {
        // A missing piece of the intro leaves the level to start as far as it got.
    }
}

void CutSceneAssaultHandler::SkipDropIntro() {
    if (cutSceneData) cutSceneData->SetActive(false);
    if (game)
        if (auto* manager = game->GetComponent<GameManager>()) manager->SetEnabled(true);
    for (const Ref<GameObject>& shown : {map, healthBar, SFX})
        if (shown) shown->SetActive(true);
}
