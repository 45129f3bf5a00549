/*
 * Checks how stored progress turns into the road of gun rewards on the complete screen. The first
 * tests give LevelRoadRules a store and compare the segment, markers, levels left and card it
 * works out, with no screen objects involved. The next ones build the screen with everything
 * hidden, so whatever shows afterwards was turned on by LevelRewardSystem. That component reads
 * the store when it starts, so progress has to be written before its object is activated. The last
 * test uses the real widget builder to check that a claimed gun can be seen and closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "campaign/road/LevelRewardSystem.h"
#include "campaign/road/LevelRoadRules.h"
#include "campaign/road/LevelRoadWidgets.h"
#include "campaign/road/RewardAnimationEvents.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

// One store and the road it should give. Segments and cards count from 0, and -1 means none; a
// `levelsLeft` of -1 means there is no number to show.
struct RoadCase {
    const char* name;
    int mode;
    std::map<std::string, int> store;
    int segment;
    int markers;
    bool finished;
    int levelsLeft;
    int card;
    bool owned = false;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest makes a new fixture for each row, so each case runs in its own TestWorld.
class RoadRulesTest : public ::testing::TestWithParam<RoadCase> {
protected:
    TestWorld world;
};

TEST_P(RoadRulesTest, ShowsTheSegmentMarkersLevelsLeftAndCardTheStoreCallsFor) {
    const RoadCase& c = GetParam();
    for (const auto& [key, value] : c.store)
        PlayerPrefs::SetInt(key, value);
    const LevelRoadRules::RoadView view = LevelRoadRules::Lay(c.mode);
    EXPECT_TRUE(view.known);
    EXPECT_EQ(view.segment, c.segment);
    EXPECT_EQ(view.markers, c.markers);
    EXPECT_EQ(view.finished, c.finished);
    EXPECT_EQ(view.levelsLeft, c.levelsLeft);
    EXPECT_EQ(view.card, c.card);
    EXPECT_EQ(view.cardOwned, c.owned);
}

constexpr int A = LevelSelectionNew::ASSAULT;
constexpr int S = LevelSelectionNew::SNIPER;
constexpr int C = LevelSelectionNew::COVERSTRIKE;

// Markers are the levels done, one less than the unlocked number. With 8 unlocked, 7 are done,
// which is in segment 1 (levels 6 to 10), leaving 10 - 7 = 3. With 6 unlocked, 5 are done and
// segment 0 has 0 left, but its card shows only if "levelUnlocked-5" is set too. Beyond the road
// the markers stop at 20. A finished road has segment -1 and no markers, yet can still show a
// card, as the row with 21 unlocked does.
INSTANTIATE_TEST_SUITE_P(
    Stores, RoadRulesTest,
    ::testing::Values(
        RoadCase{"AssaultFreshKeepsTheText", A, {{"AssaultFullUnlocked", 1}}, 0, 0, false, -1, -1},
        RoadCase{"AssaultSevenDone", A, {{"AssaultFullUnlocked", 8}}, 1, 7, false, 3, -1},
        RoadCase{"AssaultFirstSegmentJustDone",
                 A,
                 {{"AssaultFullUnlocked", 6}, {"levelUnlocked-5", 1}},
                 0,
                 5,
                 false,
                 0,
                 0},
        RoadCase{"AssaultFirstGunAlreadyOwned",
                 A,
                 {{"AssaultFullUnlocked", 6}, {"levelUnlocked-5", 1}, {"weapon7", 1}},
                 0,
                 5,
                 false,
                 0,
                 0,
                 true},
        RoadCase{
            "AssaultAtSixWithoutTheUnlockShowsNoCard", A, {{"AssaultFullUnlocked", 6}}, 0, 5, false, 0, -1},
        RoadCase{"AssaultLastSegmentPassedIsFinishedButShowsItsCard",
                 A,
                 {{"AssaultFullUnlocked", 21}, {"levelUnlocked-20", 1}, {"nextLevel", 5}},
                 -1,
                 0,
                 true,
                 -1,
                 3},
        RoadCase{"AssaultBeyondTheRoadWithNoSegmentKeepsTheText",
                 A,
                 {{"AssaultFullUnlocked", 23}},
                 -1,
                 20,
                 false,
                 -1,
                 -1},
        RoadCase{"AssaultNextLevelFarAheadIsFinished",
                 A,
                 {{"AssaultFullUnlocked", 3}, {"nextLevel", 22}},
                 -1,
                 0,
                 true,
                 -1,
                 -1},
        RoadCase{"SniperThirdGunNotOnceTheLastLevelOpened",
                 S,
                 {{"SniperFullUnlocked", 16}, {"sniperLevelUnlocked-15", 1}, {"sniperLevelUnlocked-16", 1}},
                 2,
                 15,
                 false,
                 0,
                 -1},
        RoadCase{"SniperThirdGun",
                 S,
                 {{"SniperFullUnlocked", 16}, {"sniperLevelUnlocked-15", 1}},
                 2,
                 15,
                 false,
                 0,
                 2},
        RoadCase{"SniperFinished",
                 S,
                 {{"SniperFullUnlocked", 16}, {"sniperLevelUnlocked-16", 1}, {"sniperNextLevel", 16}},
                 -1,
                 0,
                 true,
                 -1,
                 -1},
        RoadCase{"CoverCapReachedOnNextLevelOne",
                 C,
                 {{"CoverFullUnlocked", 11}, {"CoverStrikeLevelUnlocked-10", 1}, {"CoverStrikeNextLevel", 1}},
                 1,
                 10,
                 false,
                 0,
                 1},
        RoadCase{"CoverCapReachedIsFinished",
                 C,
                 {{"CoverFullUnlocked", 11}, {"CoverStrikeLevelUnlocked-10", 1}, {"CoverStrikeNextLevel", 3}},
                 -1,
                 0,
                 true,
                 -1,
                 -1},
        RoadCase{"CoverSecondSegment", C, {{"CoverFullUnlocked", 8}}, 1, 7, false, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A mode without a road answers with `known` false, so callers must check it before using the
// other fields.
TEST(RoadRulesOtherModesTest, BotMatchesHaveNoRoad) {
    TestWorld world;
    EXPECT_FALSE(LevelRoadRules::Lay(LevelSelectionNew::MULTIPLAYER).known);
}

// A gun's card and display are separate indexes: the card belongs to its mode's road, while the
// display points into the list of nine claimed guns. So "weapon6" is card 1 but display 8, the
// last one. A name that is not on the road gives null, which callers have to check.
TEST(RoadGunsTest, EachRewardNameHasItsModesCardAndDisplay) {
    const LevelRoadRules::RoadGun* sniper = LevelRoadRules::GunNamed("weapon23");
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(sniper->mode, LevelSelectionNew::SNIPER);
    EXPECT_EQ(sniper->display, 4);
    const LevelRoadRules::RoadGun* cover = LevelRoadRules::GunNamed("weapon6");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->card, 1);
    EXPECT_EQ(cover->display, 8);
    EXPECT_EQ(LevelRoadRules::GunNamed("weapon5"), nullptr);
}

// The road's objects as the complete screen holds them: every marker, segment and card hidden.
struct RoadScreen {
    LevelRewardSystem* road = nullptr;
    Text* text = nullptr;

    // Makes `count` inactive objects numbered from 0, so a later count of active ones includes
    // only what the road turned on.
    static std::vector<Ref<GameObject>> Hidden(const char* name, int count) {
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create(std::string(name) + std::to_string(i));
            object.SetActive(false);
            objects.push_back(&object);
        }
        return objects;
    }
    void Build() {
        GameObject& holder = GameObject::Create("LevelRoad");
        // Hidden before the component is added, so the road does not start during Boot. A test can
        // then write the store first and activate the holder when ready.
        holder.SetActive(false);
        road = &holder.AddComponent<LevelRewardSystem>();
        // Twenty markers make four segments of five, with one gun card for each segment. The nine
        // claimed displays are shared by the modes.
        road->assaultLevel = Hidden("AssaultLevel", 20);
        road->assaultParents = Hidden("AssaultSegment", 4);
        road->assaultGun = Hidden("AssaultGun", 4);
        road->Gun = Hidden("ClaimedGun", 9);
        road->gunAlreadyOwnedPanel = Hidden("Owned", 1)[0];
        GameObject& parent = GameObject::Create("GunsRewardParent");
        road->GunsRewardParent = &parent;
        GameObject& label = GameObject::Create("LevelsLeft");
        label.AddComponent<RectTransform>();
        text = &label.AddComponent<Text>();
        // A starting text, so a test can tell whether the road replaced it.
        text->SetText("Play to earn guns");
        road->remainingLevelsText = text;
    }
};

// Counts objects by their own active flag and ignores their parents, so a marker inside a hidden
// segment would still be counted.
int Shown(const std::vector<Ref<GameObject>>& objects) {
    int shown = 0;
    for (const Ref<GameObject>& object : objects)
        if (object->activeSelf()) ++shown;
    return shown;
}

TEST(LevelRewardSystemTest, LaysTheAssaultRoadOutWhenItStarts) {
    TestWorld world;
    RoadScreen screen;
    // The builder runs inside Boot, so the pointers in `screen` stay null until then. It holds
    // `screen` by reference, which must outlive the boot.
    SceneManager::RegisterScene("Road", [&] { screen.Build(); });
    world.Boot("Road");
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    // Six unlocked with level 5's unlock set means five levels done: five markers, the first
    // segment and its card.
    PlayerPrefs::SetInt("AssaultFullUnlocked", 6);
    PlayerPrefs::SetInt("levelUnlocked-5", 1);
    screen.road->gameObject().SetActive(true);
    // The road lays itself out when it starts, which takes a frame after activation.
    world.RunFrames(1);
    EXPECT_EQ(LevelRewardSystem::instance.get(), screen.road);
    EXPECT_EQ(Shown(screen.road->assaultLevel), 5);
    EXPECT_TRUE(screen.road->assaultParents[0]->activeSelf());
    EXPECT_EQ(Shown(screen.road->assaultParents), 1);
    EXPECT_TRUE(screen.road->assaultGun[0]->activeSelf());
    // "weapon7" is not in the store, so the card appears without the already owned panel.
    EXPECT_FALSE(screen.road->gunAlreadyOwnedPanel->activeSelf());
    EXPECT_EQ(screen.text->text(), "0 Levels Left For Ultimate Gun Reward");
}

TEST(LevelRewardSystemTest, AClaimedGunHidesTheCardsAndShowsItsDisplay) {
    TestWorld world;
    RoadScreen screen;
    SceneManager::RegisterScene("Road", [&] { screen.Build(); });
    world.Boot("Road");
    // The holder is never activated here, so showing a claimed gun must not depend on the road
    // having started.
    screen.road->ShowClaimedGun("weapon24");
    EXPECT_FALSE(screen.road->GunsRewardParent->activeSelf());
    EXPECT_TRUE(screen.road->Gun[5]->activeSelf());
    EXPECT_EQ(Shown(screen.road->Gun), 1);
    screen.road->ShowClaimedGun("weapon5");
    // The one still showing is the display for "weapon24" from the call before; an unknown name
    // neither adds a display nor hides the current one.
    EXPECT_EQ(Shown(screen.road->Gun), 1) << "a name off the road shows nothing";
}

}  // namespace

namespace {

// The widgets as the complete screen holds them: a claimed gun's display stays visible once the cards
// are hidden, and its OK closes it.
TEST(LevelRoadWidgetsTest, AClaimedGunShowsBesideTheHiddenCardsAndItsOkClosesIt) {
    TestWorld world;
    LevelRewardSystem* road = nullptr;
    SceneManager::RegisterScene("RoadWidgets", [&] {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        GameObject& panel = GameObject::Create("LevelCompletePanel");
        panel.transform().SetParent(&canvas.transform(), false);
        panel.AddComponent<RectTransform>().Stretch();
        road = &LevelRoadWidgets::BuildRoad(panel);
    });
    world.Boot("RoadWidgets");
    // Set by the scene builder, so null here would mean the builder never ran.
    ASSERT_NE(road, nullptr);
    road->ShowClaimedGun("weapon9");
    road->rewardGunObject->SetActive(true);
    EXPECT_FALSE(road->GunsRewardParent->activeSelf());
    // activeInHierarchy also needs every parent to be active, where activeSelf would pass even for
    // a display placed under the cards just hidden.
    EXPECT_TRUE(road->Gun[3]->activeInHierarchy()) << "the display is not under the hidden cards";
    // Calls the handler directly, so the test needs neither a click nor the animation to play
    // through.
    road->rewardGunObject->GetComponent<LevelRoad::AnimationEvent>()->RewardAnimationCompleted();
    EXPECT_FALSE(road->rewardGunObject->activeSelf());
}

}  // namespace
