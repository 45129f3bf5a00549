/*
 * Builds the level road and the reward bar out of plain boxes, labels and buttons, and wires them
 * to their components. BuildRoad fills the lists that LevelRewardSystem indexes, so the order of
 * creation here has to agree with LevelRoadRules. BuildBar sets a needle sweeping over five
 * multiplier zones and lets the claim button ask RewardSystem for the reward. Road pieces start
 * hidden and are switched on by the road's layout or a claim, while the bar is visible from the
 * start.
 */
#include "campaign/road/LevelRoadWidgets.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "campaign/road/LevelRewardSystem.h"
#include "campaign/road/LevelRoadRules.h"
#include "campaign/road/NeedleSweep.h"
#include "campaign/road/RewardAnimationEvents.h"
#include "campaign/road/RewardMultiplier.h"
#include "campaign/road/RewardSystem.h"
#include "campaign/screens/PanelParts.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectOverlapWatcher.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
const Color kDone(0.95f, 0.75f, 0.2f, 1.0f);
const Color kSegment(0.12f, 0.14f, 0.2f, 0.9f);
const Color kCard(0.2f, 0.3f, 0.45f, 0.95f);
constexpr float kMarkerStep = 64.0f;

// Anchors and pivot are all centred, so `at` is the offset of the box's centre from its parent's
// centre.
GameObject& Box(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, const Color& color,
                bool shown) {
    GameObject& box = GameObject::Create(name);
    box.transform().SetParent(&parent.transform(), false);
    auto& rect = box.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    box.AddComponent<Image>().SetColor(color);
    box.SetActive(shown);
    return box;
}

// One mode's road: its segments of five markers each, in a row above the complete screen's buttons.
void BuildModeRoad(GameObject& holder, const char* mode, int segments, std::vector<Ref<GameObject>>& parents,
                   std::vector<Ref<GameObject>>& markers) {
    for (int k = 0; k < segments; ++k) {
        // All segments share one position, which works because the road shows a single segment at
        // a time. The width is 5 * 64 + 100 = 420.
        GameObject& segment = Box(holder, std::string(mode) + "Segment" + std::to_string(k),
                                  {5 * kMarkerStep + 100, 56}, {0.0f, 0.0f}, kSegment, false);
        parents.emplace_back(&segment);
        for (int i = 0; i < 5; ++i) {
            // Levels count on across segments: k = 1, i = 2 is level 8, and its marker lands at
            // index 7 of the list.
            const int level = 5 * k + i + 1;
            // The centres run from -160 to 96, left of the middle, which leaves room for the gun
            // label at 170.
            GameObject& marker = Box(segment, std::string(mode) + "Level" + std::to_string(level), {48, 36},
                                     {kMarkerStep * (float(i) - 2.5f), 0.0f}, kDone, false);
            PanelParts::Label(marker, "Number", std::to_string(level), 22, {}, 40.0f);
            markers.emplace_back(&marker);
        }
        PanelParts::Label(segment, "Gun", "GUN", 22, {kMarkerStep * 2.5f + 10.0f, 0.0f}, 40.0f);
    }
}

// Makes a claim card and a claimed display for every road gun. The two hang under different
// parents, so the cards can be hidden while a display is shown.
void BuildCards(GameObject& parent, GameObject& claimed, LevelRewardSystem& road) {
    Ref<LevelRewardSystem> self = &road;
    for (const LevelRoadRules::RoadGun& gun : LevelRoadRules::kGuns) {
        // Cards go to their mode's list in table order, so a gun's `card` number is its index
        // there.
        auto& cards = gun.mode == LevelSelectionNew::SNIPER        ? road.sniperGun
                      : gun.mode == LevelSelectionNew::COVERSTRIKE ? road.coverGun
                                                                   : road.assaultGun;
        const std::string name(gun.name);
        GameObject& card = Box(parent, "GunCard_" + name, {520, 200}, {0.0f, 40.0f}, kCard, false);
        PanelParts::Label(card, "Title", "ULTIMATE GUN REWARD", 30, {0.0f, 60.0f});
        // The lambda keeps its own copy of the name and a Ref to the road, since the press comes
        // long after this loop has ended.
        PanelParts::Button(card, ("ClaimGunButton_" + name).c_str(), "CLAIM", {0.0f, -40.0f}, [self, name] {
            if (self) self->WatchVideo(name);
        });
        cards.emplace_back(&card);
        GameObject& display = Box(claimed, "ClaimedGun_" + name, {520, 200}, {0.0f, 40.0f}, kDone, false);
        PanelParts::Label(display, "Still", "GUN UNLOCKED", 36, {});
        GameObject& sparkle = PanelParts::Label(display, "Sparkle", "* GUN UNLOCKED *", 36, {}).gameObject();
        // Starts off, so the display first shows only the still caption.
        sparkle.SetActive(false);
        // One display per table row, in order, so RoadGun::display indexes this list directly.
        road.Gun.emplace_back(&display);
    }
}
}  // namespace

namespace LevelRoadWidgets {

// Creates the road under the given panel and returns its component with the references filled in.
// They must be complete before its Start runs, because that is when the road is laid out.
LevelRewardSystem& BuildRoad(GameObject& parent) {
    GameObject& holder = GameObject::Create("LevelRoad");
    holder.transform().SetParent(&parent.transform(), false);
    auto& rect = holder.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {900.0f, 60.0f};
    rect.anchoredPosition = {0.0f, -150.0f};
    auto& road = holder.AddComponent<LevelRewardSystem>();
    // The counts 4, 3 and 2 have to match LevelRoadRules::SegmentCount; with fewer segments here,
    // later ones would silently not show.
    BuildModeRoad(holder, "Assault", 4, road.assaultParents, road.assaultLevel);
    BuildModeRoad(holder, "Sniper", 3, road.sniperParents, road.sniperLevel);
    BuildModeRoad(holder, "Cover", 2, road.coverParents, road.coverLevel);
    road.remainingLevelsText = &PanelParts::Label(holder, "LevelsLeftText", "", 20, {-420.0f, 0.0f}, 34.0f);
    GameObject& cards = GameObject::Create("GunsRewardParent");
    cards.transform().SetParent(&parent.transform(), false);
    cards.AddComponent<RectTransform>().Stretch();
    road.GunsRewardParent = &cards;
    // The claimed gun stands in place of the whole complete panel, so it hangs beside it, not in it.
    Transform* beside = parent.transform().parent();
    GameObject& claimed = GameObject::Create("RewardGunObject");
    // A panel without a parent of its own takes the claimed gun as a child instead.
    claimed.transform().SetParent(beside ? beside : &parent.transform(), false);
    claimed.AddComponent<RectTransform>().Stretch();
    auto& done = claimed.AddComponent<LevelRoad::AnimationEvent>();
    Ref<LevelRoad::AnimationEvent> closing = &done;
    PanelParts::Button(claimed, "ClaimedGunOkButton", "OK", {0.0f, -140.0f}, [closing] {
        if (closing) closing->RewardAnimationCompleted();
    });
    // Hidden as a whole, so its OK button and the displays added below stay unseen until a gun is
    // claimed.
    claimed.SetActive(false);
    road.rewardGunObject = &claimed;
    BuildCards(cards, claimed, road);
    // It hangs among the cards, so hiding GunsRewardParent hides this notice too.
    road.gunAlreadyOwnedPanel = &Box(cards, "GunAlreadyOwnedPanel", {520, 120}, {0.0f, 40.0f}, kCard, false);
    PanelParts::Label(*road.gunAlreadyOwnedPanel, "Text", "YOU ALREADY OWN THIS GUN", 30, {});
    return road;
}

// Builds the strip first, then the needle that carries the sweep, the overlap watcher and the
// RewardSystem together. The zones must exist before the needle, because the watcher is given
// their rectangles.
RewardSystem& BuildBar(GameObject& panel) {
    constexpr std::array<float, 5> kMultiples = {1.5f, 2.0f, 3.0f, 2.0f, 1.5f};
    constexpr float kZoneWidth = 120.0f;
    GameObject& strip = Box(panel, "RewardBarZones", {kZoneWidth * 5, 40}, {0.0f, 45.0f}, kSegment, true);
    std::vector<Ref<RectTransform>> zones;
    for (std::size_t i = 0; i < kMultiples.size(); ++i) {
        // Higher multiples get a stronger red: 1.5 gives 0.575 and 3 gives 0.8.
        const float shade = 0.35f + 0.15f * kMultiples[i];
        // Centres lie at -240, -120, 0, 120 and 240. Each zone is 116 wide, which leaves a gap of
        // 4 between neighbours.
        GameObject& zone = Box(strip, "Zone" + std::to_string(i), {kZoneWidth - 4, 40},
                               {kZoneWidth * (float(i) - 2.0f), 0.0f}, Color(shade, 0.3f, 0.15f, 1.0f), true);
        zone.AddComponent<RewardMultiplier>().multiplier = kMultiples[i];
        char caption[16];
        // %g drops trailing zeros, so the captions read x1.5 and x2 rather than x2.000000.
        std::snprintf(caption, sizeof caption, "x%g", double(kMultiples[i]));
        PanelParts::Label(zone, "Multiple", caption, 24, {}, 40.0f);
        zones.emplace_back(zone.GetComponent<RectTransform>());
    }
    GameObject& needle =
        Box(strip, "RewardBarNeedle", {10, 60}, {-2.0f * kZoneWidth, 0.0f}, Color::white, true);
    auto& sweep = needle.AddComponent<NeedleSweep>();
    // The strip ends at -300 and 300. Stopping 5 short, half the needle's width, keeps the
    // needle's edges inside it.
    sweep.left = -2.5f * kZoneWidth + 5.0f;
    sweep.right = 2.5f * kZoneWidth - 5.0f;
    needle.AddComponent<RectOverlapWatcher>().zones = zones;
    auto& bar = needle.AddComponent<RewardSystem>();
    // Gives the bar its handle on the sweep that moves the needle.
    bar.handAnim = &sweep;
    bar.rewardToShowGold = &PanelParts::Label(panel, "RewardGold", "", 26, {-150.0f, 5.0f}, 32.0f);
    bar.rewardToShowSP = &PanelParts::Label(panel, "RewardSecretPoints", "", 26, {150.0f, 5.0f}, 32.0f);
    PanelParts::Label(panel, "GoldCaption", "GOLD", 18, {-280.0f, 5.0f}, 32.0f);
    PanelParts::Label(panel, "SecretCaption", "SP", 18, {280.0f, 5.0f}, 32.0f);
    Ref<RewardSystem> self = &bar;
    PanelParts::Button(
        panel, "RewardBarClaimButton", "CLAIM", {0.0f, -45.0f},
        [self] {
            // The Ref is tested on each press, as the button hangs on the panel and not on the
            // needle that owns the bar.
            if (self) self->GetTheReward();
        },
        {200.0f, 56.0f}, Color(0.2f, 0.55f, 0.3f, 1.0f));
    return bar;
}

}  // namespace LevelRoadWidgets
