/*
 * Answers the gun rewards' questions from the weapon table, the selected mode and the stored keys,
 * and writes a won gun back to the store. Nothing is cached here, so each call sees the mode and
 * the store as they are then. ShowHud is the exception in kind: it acts on the scene through the
 * GameManager.
 */
#include "campaign/rewards/GunRewardFacts.h"

#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/levels/CampaignMode.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "player/weapons/GunTable.h"

std::string GunRewardFacts::GunName(int gun) {
    const GunData* data = GunTable::Game().Gun(gun);
    return data ? data->store.name : std::string();
}

std::string GunRewardFacts::UnlockedText(int gun) {
    return "You Have Successfully Unlocked " + GunName(gun) + " Gun.";
}

int GunRewardFacts::CurrentLevel() {
    const int mode = LevelSelectionNew::modeSelection;
    return CampaignMode::IsCampaign(mode) ? PlayerPrefs::GetInt(CampaignMode::CurrentLevelKey(mode)) : 0;
}

bool GunRewardFacts::PausesAfterStartOffer() {
    return LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT && CurrentLevel() == 4;
}

void GunRewardFacts::OwnAndEquip(int gun) {
    PlayerPrefs::SetInt(std::string(MenuKeys::WeaponPrefix) + std::to_string(gun), 1);
    // Only Sniper has its own key here; any other mode, the cover mode included, writes the
    // Assault one.
    PlayerPrefs::SetInt(LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER
                            ? MenuKeys::SniperEquipped
                            : MenuKeys::AssaultEquipped,
                        gun);
}

void GunRewardFacts::ShowHud(GameManager& manager, bool shown) {
    const Ref<GameObject>& canvas = HudActions::ModeCanvas(manager);
    // Disabling the Canvas component leaves its object active. The whole object is switched only
    // when it has no such component.
    if (canvas) {
        if (auto* component = canvas->GetComponent<Canvas>())
            component->SetEnabled(shown);
        else
            canvas->SetActive(shown);
    }
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE) return;
    if (shown)
        manager.EnableHudIcons();
    else
        manager.DisableHudIcons();
}
