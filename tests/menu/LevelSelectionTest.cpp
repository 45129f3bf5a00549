#include <string>
#include <vector>

#include "menu/CardChildren.h"
#include "menu/LevelOnClick.h"
#include "menu/ModeTypeDisabler.h"
#include "platform/ui/Image.h"
#include "tests/menu/MenuTestWorld.h"

namespace {
using Mode = LevelSelectionNew::modeType;

class LevelSelectionTest : public MenuTestWorld {
protected:
    void SetUp() override { FreshInstall(); }
    std::string Progress(const char* card) {
        const GameObject* object = world.Find(card);
        return object ? object->transform().Find("Progress")->gameObject().GetComponent<Text>()->text()
                      : "<none>";
    }
    float Bar(const char* card) {
        const GameObject* object = world.Find(card);
        return object->transform()
            .Find("ProgressBar")
            ->GetChild(0)
            ->gameObject()
            .GetComponent<Image>()
            ->fillAmount();
    }
    static bool Part(const char* card, int part) {
        const GameObject* object = GameObject::Find(card);
        const GameObject* child = object ? CardChildren::Child(*object, part) : nullptr;
        return child && child->activeSelf();
    }
    static std::string Number(const char* card) {
        return CardChildren::Number(*GameObject::Find(card))->text();
    }
};

// A fresh install: every mode card reads 0 of its levels, level 1 of a mode plays and level 2 does not.
TEST_F(LevelSelectionTest, AFreshInstallShowsNoProgressAndOnlyLevelOnePlays) {
    OpenModes();
    const std::vector<std::pair<const char*, const char*>> cards = {
        {"AssaultModeCard", "0/5000"}, {"SniperModeCard", "0/16"}, {"CoverStrikeModeCard", "0/10"},
        {"TDMModeCard", "0/40"},       {"FFAModeCard", "0/40"},    {"BRModeCard", "0/40"}};
    for (const auto& [card, text] : cards) {
        EXPECT_EQ(Progress(card), text) << card;
        EXPECT_FLOAT_EQ(Bar(card), 0.0f) << card;
    }
    OpenList("AssaultModeCard");
    LevelSelectionNew& screen = Screen();
    screen.OnLevelSelect(0);
    EXPECT_TRUE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
    screen.OnLevelSelect(1);
    EXPECT_FALSE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1) << "a locked level writes nothing";
}

// After the first Assault level the list opens on card 2 as the current level, card 1 completed, card
// 3 locked; choosing card 2 plays level 2, choosing card 3 refuses and keeps level 2.
TEST_F(LevelSelectionTest, AfterTheFirstLevelTheListOpensOnTheNextAndRefusesTheOneBeyond) {
    PlayerPrefs::SetInt("levelUnlocked-1", 1);
    PlayerPrefs::SetInt("nextLevel", 2);
    OpenModes();
    EXPECT_EQ(Progress("AssaultModeCard"), "1/5000");
    EXPECT_FLOAT_EQ(Bar("AssaultModeCard"), 1.0f / 5000.0f);
    OpenList("AssaultModeCard");
    EXPECT_EQ(Screen().currentRow, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2) << "the gate makes the next level current";
    EXPECT_FALSE(Screen().ModesPanel->activeInHierarchy());
    EXPECT_TRUE(Shown("AssaultLevels"));
    EXPECT_EQ(TextOf("RatioText"), "1/5000");
    // Card 1 completed, card 2 current, card 3 locked.
    EXPECT_TRUE(Part("LevelCard1", 1));
    EXPECT_FALSE(Part("LevelCard1", 0));
    EXPECT_FALSE(Part("LevelCard2", 1));
    EXPECT_FALSE(Part("LevelCard2", 0));
    EXPECT_TRUE(Part("LevelCard2", 2)) << "the current level is highlighted";
    EXPECT_TRUE(Part("LevelCard3", 0));
    ASSERT_TRUE(Tap("LevelCard3"));
    EXPECT_FALSE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    ASSERT_TRUE(Tap("LevelCard2"));
    EXPECT_TRUE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    EXPECT_TRUE(Part("LevelCard2", 2)) << "the card chosen keeps its highlight";
    EXPECT_FALSE(Part("LevelCard3", 2)) << "the card chosen before lost its highlight";
}

// A list shown again registers the card of the next level as the highlighted one, so the next click
// clears its highlight.
TEST_F(LevelSelectionTest, AListShownAgainRegistersTheNextLevelsCard) {
    PlayerPrefs::SetInt("levelUnlocked-1", 1);
    PlayerPrefs::SetInt("nextLevel", 2);
    OpenModes();
    OpenList("AssaultModeCard");
    ASSERT_TRUE(Tap("LevelsBackButton"));
    Screen().lastLevel = nullptr;
    OpenList("AssaultModeCard");
    EXPECT_EQ(GameObject::Find("LevelCard2")->GetComponent<LevelOnClick>()->sibling, 1);
    ASSERT_TRUE(Screen().lastLevel) << "card 2 shows the next level";
    EXPECT_TRUE(Part("LevelCard2", 2));
    Screen().lastLevel();
    EXPECT_FALSE(Part("LevelCard2", 2));
}

// The bot matches' bars are count / 40, like their texts.
TEST_F(LevelSelectionTest, TheBotMatchBarsAreTheirCountOverForty) {
    for (int n = 1; n <= 20; ++n)
        for (const char* prefix : {"MultiLevelUnlocked-", "FFALevelUnlocked-", "BRLevelUnlocked-"})
            PlayerPrefs::SetInt(prefix + std::to_string(n), n <= 10 || prefix[0] != 'M' ? 1 : 0);
    OpenModes();
    EXPECT_EQ(Progress("TDMModeCard"), "10/40");
    EXPECT_FLOAT_EQ(Bar("TDMModeCard"), 0.25f);
    for (const char* card : {"FFAModeCard", "BRModeCard"}) {
        EXPECT_EQ(Progress(card), "20/40") << card;
        EXPECT_FLOAT_EQ(Bar(card), 0.5f) << card;
    }
}

// Each screen restores the mode last chosen on it and writes only its own last-mode key.
TEST_F(LevelSelectionTest, EachScreenRestoresAndKeepsItsOwnLastMode) {
    PlayerPrefs::SetInt("CampMode", Mode::SNIPER);
    PlayerPrefs::SetInt("MultiMode", Mode::FREEFORALL);
    OpenModes();
    GameObject& campaign = Screen().gameObject();
    GameObject& bots = Screen("MultiModeSelection").gameObject();
    bots.SetActive(false);
    bots.SetActive(true);
    EXPECT_EQ(LevelSelectionNew::modeSelection, Mode::FREEFORALL);
    campaign.SetActive(false);
    campaign.SetActive(true);
    EXPECT_EQ(LevelSelectionNew::modeSelection, Mode::SNIPER);
    ASSERT_TRUE(Tap("AssaultModeCard"));
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode"), Mode::ASSAULT);
    EXPECT_EQ(PlayerPrefs::GetInt("MultiMode"), Mode::FREEFORALL);
    ASSERT_TRUE(Tap("LevelsBackButton"));
    EXPECT_TRUE(Screen().ModesPanel->activeInHierarchy());
    ASSERT_TRUE(Tap("BRModeCard"));
    EXPECT_EQ(PlayerPrefs::GetInt("MultiMode"), Mode::BR);
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode"), Mode::ASSAULT);
}

// A locked mode keeps the mode cards up under its unlock pop-up, with its lock, the dimmed backdrop
// and Play unusable; once open, Sniper shows its gift the first time and plays its next level.
TEST_F(LevelSelectionTest, ALockedModeOffersItsUnlockAndAnOpenSniperGivesItsRifleOnce) {
    OpenModes();
    LevelSelectionNew& screen = Screen();
    ASSERT_TRUE(Tap("SniperModeCard"));
    EXPECT_TRUE(Screen().unlockModePopup->activeInHierarchy());
    EXPECT_TRUE(Screen().ModesPanel->activeInHierarchy());
    EXPECT_FALSE(screen.ModesDetailsPanel->activeSelf());
    EXPECT_TRUE(screen.sniperLock->activeSelf());
    EXPECT_TRUE(Screen().ModesLockedBG->activeInHierarchy());
    EXPECT_FALSE(PlayUsable());
    ASSERT_TRUE(Tap("UnlockCloseButton"));
    EXPECT_FALSE(Screen().unlockModePopup->activeInHierarchy());

    PlayerPrefs::SetInt("levelUnlocked-5", 1);
    PlayerPrefs::SetInt("sniperNextLevel", 3);
    ASSERT_TRUE(Tap("SniperModeCard"));
    EXPECT_TRUE(Shown("SniperPopUp"));
    EXPECT_TRUE(screen.ModesDetailsPanel->activeSelf());
    EXPECT_FALSE(screen.sniperLock->activeSelf());
    EXPECT_FALSE(Screen().ModesLockedBG->activeInHierarchy());
    EXPECT_TRUE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("sniperCurrentLevel"), 3);
    EXPECT_FALSE(screen.SniperTryOnceText->activeSelf()) << "open by progress, not by a try";
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Debug : Sniper Level Selection Screen"));
    ASSERT_TRUE(Tap("SniperGiftButton"));
    EXPECT_FALSE(Shown("SniperPopUp"));
    EXPECT_EQ(PlayerPrefs::GetInt("weapon19"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SniperEquipped"), 19);
    EXPECT_EQ(PlayerPrefs::GetInt("HasSeenSniper"), 1);
    ASSERT_TRUE(Tap("LevelsBackButton"));
    ASSERT_TRUE(Tap("SniperModeCard"));
    EXPECT_FALSE(Shown("SniperPopUp")) << "the gift comes once";
}

// A try request opens a mode for the run with its "try once" note.
TEST_F(LevelSelectionTest, ATryRequestOpensTheModeWithItsTryOnceNote) {
    MainMenuManager::coverStrikeModeButtonPressed = 1;
    OpenModes();
    ASSERT_TRUE(Tap("CoverStrikeModeCard"));
    EXPECT_TRUE(PlayUsable());
    EXPECT_TRUE(Screen().CSTryOnceText->activeSelf());
    EXPECT_FALSE(Screen().unlockModePopup->activeInHierarchy());
}

// The last page's spare cards above a mode's last level never play, even with that level completed.
TEST_F(LevelSelectionTest, ACardPastTheModesLastLevelNeverPlays) {
    PlayerPrefs::SetInt("Mode1", 1);
    PlayerPrefs::SetInt("HasSeenSniper", 1);
    for (int n = 1; n <= 16; ++n)
        PlayerPrefs::SetInt("sniperLevelUnlocked-" + std::to_string(n), 1);
    PlayerPrefs::SetInt("sniperNextLevel", 16);
    OpenModes();
    OpenList("SniperModeCard");
    LevelSelectionNew& screen = Screen();
    screen.OnLevelSelect(15);
    EXPECT_TRUE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("sniperCurrentLevel"), 16);
    screen.OnLevelSelect(16);
    EXPECT_FALSE(PlayUsable());
    EXPECT_EQ(PlayerPrefs::GetInt("sniperCurrentLevel"), 16);
}

// Play of a campaign list opens the loading panel; Play of a bot match hands over to the bot-match menu.
TEST_F(LevelSelectionTest, PlayOpensTheLoadingPanelOrTheBotMatchMenu) {
    AutoQualityChooser::finalResult = 1;
    PlayerPrefs::SetInt("LastLevel", 4);
    OpenModes();
    ASSERT_TRUE(Tap("TDMModeCard"));
    ASSERT_TRUE(world.Press("LevelPlayButton"));
    EXPECT_FALSE(Shown("LoadingPanel"));
    EXPECT_TRUE(world.Logged(LogLevel::Info, "the bot-match menu comes with a later screen"));
    EXPECT_EQ(PlayerPrefs::GetInt("selectedWeaponIndex"), PlayerPrefs::GetInt("AssaultEquipped"));
    ASSERT_TRUE(Tap("LevelsBackButton"));
    ASSERT_TRUE(Tap("AssaultModeCard"));
    ASSERT_TRUE(world.Press("LevelPlayButton"));
    EXPECT_TRUE(Shown("LoadingPanel"));
}
}  // namespace

namespace {
// An object kept for one mode switches itself off when enabled under any other mode.
TEST(ModeTypeDisablerTest, AnObjectOfAnotherModeSwitchesItselfOff) {
    TestWorld world;
    for (const int chosen : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER}) {
        LevelSelectionNew::modeSelection = chosen;
        GameObject& object = GameObject::Create("SniperOnly");
        object.SetActive(false);
        object.AddComponent<ModeTypeDisabler>().mode = LevelSelectionNew::SNIPER;
        object.SetActive(true);
        EXPECT_EQ(object.activeSelf(), chosen == LevelSelectionNew::SNIPER) << "mode " << chosen;
    }
}
}  // namespace
