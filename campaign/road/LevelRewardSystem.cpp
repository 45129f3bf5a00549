/*
 * Shows the level road that LevelRoadRules works out from the store. Start lays out markers,
 * segment, levels-left text and gun card once for the selected mode; it decides nothing about
 * progress itself. A card's claim goes through WatchVideo to a rewarded ad, and ShowClaimedGun
 * then swaps the cards for the gun's display.
 */
#include "campaign/road/LevelRewardSystem.h"

#include <exception>

#include "ads/AdsManager.h"
#include "campaign/road/LevelRoadRules.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

Ref<LevelRewardSystem> LevelRewardSystem::instance;

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const Ref<GameObject>& object : objects)
        Show(object, shown);
}

// An index outside the list is ignored, so the -1 that stands for none in a RoadView can be passed
// straight in.
void ShowAt(const std::vector<Ref<GameObject>>& objects, int index, bool shown) {
    if (index >= 0 && index < int(objects.size())) Show(objects[std::size_t(index)], shown);
}
}  // namespace

void LevelRewardSystem::Awake() {
    instance = this;
}

void LevelRewardSystem::Start() {
    SetUpRoad();
}

void LevelRewardSystem::OnDestroy() {
    // Only the registered instance clears the pointer, so an old road destroyed late does not
    // unregister its successor.
    if (instance.get() == this) instance = nullptr;
}

void LevelRewardSystem::SetUpRoad() {
    const int mode = LevelSelectionNew::modeSelection;
    const LevelRoadRules::RoadView view = LevelRoadRules::Lay(mode);
    if (!view.known) return;
    const bool sniper = mode == LevelSelectionNew::SNIPER;
    const bool cover = mode == LevelSelectionNew::COVERSTRIKE;
    const auto& markers = sniper ? sniperLevel : cover ? coverLevel : assaultLevel;
    const auto& segments = sniper ? sniperParents : cover ? coverParents : assaultParents;
    const auto& cards = sniper ? sniperGun : cover ? coverGun : assaultGun;
    ShowAt(segments, view.segment, true);
    if (view.finished) {
        ShowAll(markers, false);
        ShowAll(segments, false);
        if (remainingLevelsText) remainingLevelsText->gameObject().SetActive(false);
    } else {
        // The markers of earlier segments are switched on too. In the road built by
        // LevelRoadWidgets they hang under their segment, so those of a hidden segment stay
        // unseen.
        for (int i = 0; i < view.markers; ++i)
            ShowAt(markers, i, true);
        if (view.levelsLeft >= 0 && remainingLevelsText)
            remainingLevelsText->SetText(std::to_string(view.levelsLeft) + std::string(kLevelsLeft));
    }
    // Outside the branch above on purpose: a finished road can still have a card to show, as when
    // the last Assault segment has just been passed.
    if (view.card < 0) return;
    if (view.cardOwned)
        Show(gunAlreadyOwnedPanel, true);
    else
        ShowAt(cards, view.card, true);
}

void LevelRewardSystem::WatchVideo(const std::string& adName) {
    // Names that are not road guns are dropped here, before they can become the ad's reward name.
    if (!LevelRoadRules::GunNamed(adName)) return;
    try {
        AdsManager* ads = AdsManager::Instance();
        if (!ads || !ads->IsRewardedLoaded()) return;
        ads->HideBanners();
        ads->rewardedAdName = adName;
        // The dispatcher pays the named gun when the ad pays.
        ads->ShowRewardedAd(nullptr);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("the road gun's ad did not start: ") + e.what());
    }
}

void LevelRewardSystem::ShowClaimedGun(std::string_view name) {
    const LevelRoadRules::RoadGun* gun = LevelRoadRules::GunNamed(name);
    if (!gun) return;
    Show(GunsRewardParent, false);
    // The display hangs under rewardGunObject in the built road, so it is visible only while that
    // object is active as well.
    ShowAt(Gun, gun->display, true);
}
