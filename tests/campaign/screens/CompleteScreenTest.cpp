// The level-complete screen's pop-ups and buttons: at most one pop-up, the one shown marks itself seen,
// a covered one comes at a later completion, and the buttons follow the pop-up shown.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "campaign/screens/LevelEndHooks.h"
#include "menu/MainMenuManager.h"
#include "platform/ui/Button.h"
#include "tests/campaign/LevelFixture.h"

namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// The complete screen's buttons and pop-up on a level of the fixture, and the pop-ups asked for.
struct CompleteScreen {
    LevelFixture level;
    std::vector<std::string> popups;

    // The store is filled through the callback handed to the level's constructor, so the values
    // are not left until after the level is built. The case's own keys are written after weapon0
    // and weapon2 and can override them.
    CompleteScreen(int mode, const Keys& store)
        : level(mode, 2, LevelFixture::PlainRecord(), [&](TestWorld&) {
              // A player's first guns are his from the start.
              PlayerPrefs::SetInt("weapon0", 1);
              PlayerPrefs::SetInt("weapon2", 1);
              for (const auto& [key, value] : store)
                  PlayerPrefs::SetInt(key, value);
          }) {
        HudObjects& hud = level.manager->hud;
        // These buttons start hidden, so one that is active after a completion was shown by the
        // complete screen itself.
        for (Ref<GameObject>* button : {&hud.nextButton, &hud.tryNewModeButton, &hud.tryNewWeaponButton,
                                        &hud.loadoutButton, &hud.homebutton_complete})
            *button = &Control("Button");
        hud.modePopupPanel = &LevelFixture::Panel("ModePopupPanel");
        // The hooks stand outside this object and keep its address. The screen must therefore stay
        // where it was built while they are in use, and a later CompleteScreen puts its own in
        // their place.
        LevelEndHooks::showWeaponPopup = [this](int gun, const std::string&) {
            popups.push_back("gun " + std::to_string(gun));
        };
        // A mode is recorded by the number of its enum value, the same text the constants below
        // build. Both must change together or the comparisons fail.
        LevelEndHooks::showModePopup = [this](CompletePopup mode) {
            popups.push_back("mode " + std::to_string(static_cast<int>(mode)));
        };
    }

    // The button component is needed as well as the object, because tests read its interactable
    // flag after the screen has opened.
    static GameObject& Control(const char* name) {
        auto& object = GameObject::Create(name);
        object.AddComponent<::Button>();
        object.SetActive(false);
        return object;
    }

    /// The screen of one more completed level.
    void Complete() {
        // Clears what the manager remembers of the previous completion, so one level can stand for
        // several in a row. PlayerPrefs are left alone on purpose: the seen marks in them are what
        // moves the next completion on to another pop-up.
        GameManager& m = *level.manager;
        m.Once = false;
        m.isModePopupShown = false;
        m.hud.modePopupPanel->SetActive(false);
        m.ShowLevelComplete();
    }

    bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }
};

constexpr int kAssault = LevelSelectionNew::ASSAULT;
constexpr int kSniper = LevelSelectionNew::SNIPER;
const std::string kSniperMode = "mode " + std::to_string(static_cast<int>(CompletePopup::Sniper));
const std::string kCoverMode = "mode " + std::to_string(static_cast<int>(CompletePopup::CoverStrike));
const std::string kTdm = "mode " + std::to_string(static_cast<int>(CompletePopup::TDM));
const std::string kFfa = "mode " + std::to_string(static_cast<int>(CompletePopup::FreeForAll));
const std::string kBr = "mode " + std::to_string(static_cast<int>(CompletePopup::BR));

// A store before the completion and what must follow from it. In after, a value of 0 means the key
// must still be unset or zero, which is how a case shows that a covered pop-up was not marked.
struct PopupCase {
    const char* name;
    int mode;
    Keys store;
    std::vector<std::string> popups;
    Keys after;
    bool tryGun;
    bool tryMode;
};

class CompletePopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(CompletePopupTest, ShowsOnePopupAndMarksOnlyThatOne) {
    const PopupCase& c = GetParam();
    CompleteScreen screen(c.mode, c.store);
    screen.Complete();
    GameManager& m = *screen.level.manager;
    EXPECT_TRUE(m.levelCompletePanel->activeSelf());
    EXPECT_EQ(screen.popups, c.popups);
    // The same panel is expected to be up for a gun as for a mode, so it must be active exactly
    // when the case names a pop-up.
    EXPECT_EQ(m.hud.modePopupPanel->activeSelf(), !c.popups.empty());
    for (const auto& [key, value] : c.after)
        EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponPopupShown"), 0) << "the buttons take the gun pop-up's flag";
    EXPECT_EQ(screen.Shown(m.hud.tryNewWeaponButton), c.tryGun);
    EXPECT_EQ(screen.Shown(m.hud.tryNewModeButton), c.tryMode);
    // A try button takes the place of the loadout button. Without a pop-up, loadout depends on the
    // level number, which has its own test below, so nothing is checked for it here.
    if (c.tryGun || c.tryMode) {
        EXPECT_FALSE(screen.Shown(m.hud.loadoutButton));
    }
    for (const Ref<GameObject>* button : {&m.hud.nextButton, &m.hud.homebutton_complete})
        EXPECT_TRUE((*button)->GetComponent<::Button>()->interactable) << "the screen can be left";
}

// ASeenGunGivesWayToTheNext goes from gun 1 to gun 3 because the constructor already gives the
// player gun 2. LastLevel 7 alone still brings the team match, and free for all stays unmarked
// behind it. BattleRoyaleOnceTheOtherMatchesArePlayed sets the first-level keys of both matches,
// and neither is announced though LastLevel is 9. In AnOpenedModeIsNotAnnouncedAgain, Mode1 is
// enough to keep the sniper pop-up away, and SniperPopup stays 0.
INSTANTIATE_TEST_SUITE_P(
    Stores, CompletePopupTest,
    ::testing::Values(
        PopupCase{"NothingNew", kAssault, {}, {}, {{"SeenIndex_1", 0}}, false, false},
        PopupCase{"AnAffordableGun", kAssault, {{"gold", 800}}, {"gun 1"}, {{"SeenIndex_1", 1}}, true, false},
        PopupCase{"ASeenGunGivesWayToTheNext",
                  kAssault,
                  {{"gold", 100000}, {"SeenIndex_1", 1}},
                  {"gun 3"},
                  {{"SeenIndex_3", 1}},
                  true,
                  false},
        PopupCase{"AnOwnedGunIsNotOffered", kAssault, {{"gold", 800}, {"weapon1", 1}}, {}, {}, false, false},
        PopupCase{"SniperRiflesInSniper",
                  kSniper,
                  {{"gold", 100000}, {"secretPoints", 100000}},
                  {"gun 19"},
                  {{"SeenIndex_19", 1}, {"SeenIndex_1", 0}},
                  true,
                  false},
        PopupCase{"SniperOpensAfterAssaultFive",
                  kAssault,
                  {{"levelUnlocked-5", 1}},
                  {kSniperMode},
                  {{"SniperPopup", 1}, {"Mode1", 1}},
                  false,
                  true},
        PopupCase{"TheModeCoversTheGunAndTheGunWaits",
                  kAssault,
                  {{"levelUnlocked-5", 1}, {"gold", 800}},
                  {kSniperMode},
                  {{"SniperPopup", 1}, {"SeenIndex_1", 0}},
                  false,
                  true},
        PopupCase{"TheCoverModeOpensAfterSniperSix",
                  kSniper,
                  {{"sniperLevelUnlocked-6", 1}},
                  {kCoverMode},
                  {{"CoverStrikePopup", 1}, {"Mode5", 1}},
                  false,
                  true},
        PopupCase{"TheTeamMatchCoversTheSniperMode",
                  kAssault,
                  {{"levelUnlocked-5", 1}, {"LastLevel", 5}},
                  {kTdm},
                  {{"TDMPopup", 1}, {"Mode2", 1}, {"SniperPopup", 0}, {"Mode1", 0}},
                  false,
                  true},
        PopupCase{"FreeForAllWaitsForTheTeamMatch",
                  kAssault,
                  {{"LastLevel", 7}},
                  {kTdm},
                  {{"TDMPopup", 1}, {"FFAPopup", 0}, {"Mode3", 0}},
                  false,
                  true},
        PopupCase{"BattleRoyaleOnceTheOtherMatchesArePlayed",
                  kAssault,
                  {{"LastLevel", 9}, {"MultiLevelUnlocked-1", 1}, {"FFALevelUnlocked-1", 1}},
                  {kBr},
                  {{"BRPopup", 1}, {"Mode4", 1}},
                  false,
                  true},
        PopupCase{"AnOpenedModeIsNotAnnouncedAgain",
                  kAssault,
                  {{"levelUnlocked-5", 1}, {"Mode1", 1}},
                  {},
                  {{"SniperPopup", 0}},
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompletePopupQueueTest, CoveredPopupsComeAtTheNextCompletionsInTurn) {
    // This store makes four pop-ups due at once: LastLevel 7 for the team match and free for all,
    // level 5 for the sniper mode, and 800 gold for gun 1. Each completion shows and marks one, so
    // the next finds the following one first: matches, then the sniper mode, then the gun.
    CompleteScreen screen(kAssault, {{"levelUnlocked-5", 1}, {"LastLevel", 7}, {"gold", 800}});
    for (int completion = 0; completion < 4; ++completion)
        screen.Complete();
    EXPECT_EQ(screen.popups, (std::vector<std::string>{kTdm, kFfa, kSniperMode, "gun 1"}));
    EXPECT_EQ(PlayerPrefs::GetInt("SeenIndex_1"), 1);
    // With the four marked, a fifth completion finds nothing due and the list must not grow.
    screen.Complete();
    EXPECT_EQ(screen.popups.size(), 4u) << "each pop-up once";
}

TEST(CompletePopupQueueTest, TheLoadoutButtonShowsOnLevelTwoAndAfterThree) {
    // Only the first entry spells out the pair; the braces after it take its type. Levels 1 and 3
    // lie on either side of 2 and must not show the button, so a plain "from level 2 on" would
    // fail at 3.
    for (const auto& [level, shown] : {std::pair{1, false}, {2, true}, {3, false}, {4, true}, {9, true}}) {
        SCOPED_TRACE(level);
        CompleteScreen screen(kAssault, {{"currentLevel", level}});
        // Stored again after construction, so the number under test is in place at the completion
        // whatever building the level left in this key.
        PlayerPrefs::SetInt("currentLevel", level);
        screen.Complete();
        EXPECT_EQ(screen.Shown(screen.level.manager->hud.loadoutButton), shown);
    }
}

TEST(CompletePopupQueueTest, AnOfferThatBringsTheScreenBackLeavesItsButtonsUsable) {
    CompleteScreen screen(kAssault, {});
    screen.Complete();
    GameManager& m = *screen.level.manager;
    // The panel is hidden by hand and ShowLevelComplete is called directly, without the resets
    // Complete() makes. The manager thus still regards the level as completed, and the second
    // opening must leave the next and home buttons usable all the same.
    m.levelCompletePanel->SetActive(false);
    m.ShowLevelComplete();
    EXPECT_TRUE(m.levelCompletePanel->activeSelf());
    EXPECT_TRUE(m.hud.nextButton->GetComponent<::Button>()->interactable);
    EXPECT_TRUE(m.hud.homebutton_complete->GetComponent<::Button>()->interactable);
}

}  // namespace

namespace {

TEST(CompletePopupQueueTest, TheGunPopupTellsTheStoreWhichCardToOpen) {
    // The store's card is not the gun's number: gun 1 opens card 1, but gun 19, the first offered
    // in the sniper mode, opens card 0.
    for (const auto& [mode, gun, card] : {std::tuple{kAssault, 1, 1}, std::tuple{kSniper, 19, 0}}) {
        SCOPED_TRACE(mode);
        CompleteScreen screen(mode, {{"gold", 100000}, {"secretPoints", 100000}});
        // The index is static and outlives each pass. Setting it to -1 first means a value left by
        // an earlier screen cannot pass for the one expected here.
        MainMenuManager::weaponIndex = -1;
        screen.Complete();
        ASSERT_EQ(screen.popups, std::vector<std::string>{"gun " + std::to_string(gun)});
        EXPECT_EQ(MainMenuManager::weaponIndex, card);
    }
}

}  // namespace
