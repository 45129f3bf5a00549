// The lucky boxes at a won level's end: each box opens for a rewarded ad; whichever boxes are picked,
// the first paid box holds 100 secret points, the second 100 gold and any later one the lucky gun.
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/rewards/GunRewardFacts.h"
#include "menu/MenuKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/weapons/PlayerWeapons.h"

using HudActions::SetInteractable;
using HudActions::Show;

namespace {
constexpr float kGunPanelDelay = 2.0f;
constexpr int kBoxes = 3;

struct BoxPayout {
    const char* sprite;
    Vector2 size;
};
constexpr BoxPayout kPayouts[kBoxes] = {
    {"reward-sp", {180.0f, 250.0f}}, {"reward-gold", {150.0f, 180.0f}}, {"reward-gun", {350.0f, 200.0f}}};

bool ValidBox(int box) {
    return box >= 0 && box < kBoxes;
}

void AskForNextAd() {
    AdsManager* ads = AdsManager::Instance();
    if (ads && !ads->IsRewardedLoaded()) ads->LoadRewardedAd();
}
}  // namespace

void GameManager::WatchEndReward(int reward) {
    if (!ValidBox(reward)) return;
    rewardBtnPressed = reward;
    // The box's content follows the boxes already paid, not the ads asked for: an ad that fails costs
    // nothing.
    const int next = std::min(rewardVideo, kBoxes - 1);
    const Ref<GameObject>& button = hud.LevelEndLuckyRewardButton[static_cast<std::size_t>(reward)];
    SetInteractable(button, false);
    HudActions::Click();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        SetInteractable(button, true);
        return;
    }
    ads->rewardedAdName = "LevelEndLuckyBox" + std::to_string(next + 1);
    // The reward dispatcher pays a watched ad by its name; a box whose ad closed unpaid can be tried again.
    ads->ShowRewardedAd([self = Ref<GameManager>(this), reward](bool watched) {
        if (!self || watched) return;
        SetInteractable(self->hud.LevelEndLuckyRewardButton[static_cast<std::size_t>(reward)], true);
    });
}

void GameManager::GetEndReward1() {
    PayLuckyBox(0);
    HudActions::AddToKey(MenuKeys::SecretPoints, 100);
}

void GameManager::GetEndReward2() {
    PayLuckyBox(1);
    HudActions::AddToKey(MenuKeys::Gold, 100);
}

void GameManager::GetEndReward3() {
    PayLuckyBox(2);
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    const int gun = weapons ? weapons->GunNumber : 0;
    const auto box = static_cast<std::size_t>(rewardBtnPressed);
    if (hud.LevelEndRewardText[box]) hud.LevelEndRewardText[box]->SetText(GunRewardFacts::GunName(gun));
    GunRewardFacts::OwnAndEquip(gun);
    Show(hud.LevelEndLuckyBoxCloseButton, false);
    // The gun ends the boxes: the others cannot be opened on the way out.
    for (const Ref<GameObject>& other : hud.LevelEndLuckyRewardButton)
        SetInteractable(other, false);
    Invoke("EnableLuckyBoxGunRewardPanel", kGunPanelDelay);
}

// The pressed box shows what it held; the count of paid boxes moves on.
void GameManager::PayLuckyBox(int box) {
    rewardVideo = std::max(rewardVideo, box + 1);
    if (!ValidBox(rewardBtnPressed)) rewardBtnPressed = 0;
    const auto pressed = static_cast<std::size_t>(rewardBtnPressed);
    Show(hud.LevelEndLuckyRewardButton[pressed], false);
    const BoxPayout& payout = kPayouts[box];
    if (const Ref<GameObject>& render = hud.LevelEndRewardRender[pressed]) {
        render->SetActive(true);
        if (auto* image = render->GetComponent<Image>()) image->SetSprite(payout.sprite);
        if (auto* rect = render->GetComponent<RectTransform>()) rect->sizeDelta = payout.size;
    }
    if (box < 2 && hud.LevelEndRewardText[pressed])
        hud.LevelEndRewardText[pressed]->SetText(box == 0 ? "100 SP" : "100 GOLD");
    AskForNextAd();
}

void GameManager::EnableLuckyBoxGunRewardPanel() {
    Show(LevelEndLuckyBoxPanel, false);
    Show(SuccessLevelEndPanel, true);
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    if (hud.SuccessLevelEndText)
        hud.SuccessLevelEndText->SetText(GunRewardFacts::UnlockedText(weapons ? weapons->GunNumber : 0));
    Invoke("DisableLevelEndSuccessRewardPanel", kGunPanelDelay);
}
