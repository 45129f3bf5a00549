/*
 * A delayed call by name swaps the overlay for the countdown, so the name must match the entry in
 * the message table.
 */
#include "campaign/screens/MainLoading.h"

#include "ads/AdsManager.h"

namespace {
constexpr float kLoadingSeconds = 4.0f;
}

const MessageTable& MainLoading::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("CountDown", &MainLoading::CountDown)});
    return table;
}

void MainLoading::Start() {
    Invoke("CountDown", kLoadingSeconds);
}

void MainLoading::OnDisable() {
    // An overlay hidden early must not bring up the countdown later.
    CancelInvoke("CountDown");
}

void MainLoading::CountDown() {
    if (countDown) countDown->SetActive(true);
    gameObject().SetActive(false);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}
