/*
 * Counts a static time down and shows it on a label. Start reads a layout switch from the remote
 * configuration and calls StartTimer, which runs the first Update itself. When the time is used
 * up, Update raises the stop flag, and the following Update hides the object and opens the final
 * screen.
 */
#include "campaign/environment/CountDown.h"

#include <cmath>
#include <cstdio>

#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Environment {

float CountDown::timeLeft = 300.0f;
bool CountDown::stop = true;
bool CountDown::finalState = false;

namespace {
const bool registered = (StaticReset::Register("Environment::CountDown",
                                               [] {
                                                   // These values repeat the initialisers above and
                                                   // have to change together with them.
                                                   CountDown::timeLeft = 300.0f;
                                                   CountDown::stop = true;
                                                   CountDown::finalState = false;
                                               }),
                         true);
}  // namespace

void CountDown::Start() {
    isLayoutChange = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::Change_Comp_Fail_Paused_Layout,
                                RemoteConfig_Type::Boolean, isLayoutChange);
    Debug::LogError(std::string("common: ") + (isLayoutChange ? "True" : "False"));
    if (isLayoutChange)
        if (RectTransform* panel = commanPanel.get()) panel->anchoredPosition = leftPosition;
    StartTimer(kStartSeconds);
}

void CountDown::StartTimer(float from) {
    // Cleared before the direct call to Update, which would otherwise take the finished branch and
    // hide the countdown at once.
    stop = false;
    timeLeft = from;
    Update();
}

void CountDown::Update() {
    if (stop) {
        finalState = true;
        gameObject().SetActive(false);
        if (GameObject* screen = finalWinScreen.get()) screen->SetActive(true);
        return;
    }
    timeLeft -= Time::deltaTime;
    // Rounding down makes this the expiry test: -0.01 seconds gives -1 minutes, while exactly 0
    // still counts as running.
    minutes = std::floor(timeLeft / 60.0f);
    // The cap keeps 59.7 from being rounded up to "0:60".
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    if (minutes < 0.0f) {
        // The label shows "0:00" for this frame, as the finished branch runs only on the next
        // Update.
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
    if (Text* label = text.get()) label->SetText(Format(minutes, seconds));
}

std::string CountDown::Format(float minutes, float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", std::lround(minutes), std::lround(seconds));
    return buffer;
}

}  // namespace Environment
