/*
 * Checks how the pause menu picks a game type, switches the character groups, resumes play, flips
 * its toggles and lays out its buttons. The stored game type and the groups must be in place
 * before the scene has loaded, as the menu reads them while starting. After that the tests open
 * the menu, press buttons through its own method and read the stored preference, the groups and
 * the player's flags.
 */
#include <string>
#include <vector>

#include "kit/tools/MainMenu.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class MainMenuTest : public KitTestWorld {
protected:
    std::vector<GameObject*> groups;
    MainMenu* menu = nullptr;

    // The rig's menu with `count` groups of characters.
    void LoadMenu(int count) {
        Load([this, count] {
            auto* pause = FindObjectOfType<MainMenu>();
            for (int i = 0; i < count; ++i) {
                GameObject& group = GameObject::Create("Group " + std::to_string(i));
                groups.push_back(&group);
                pause->NpcGroups.emplace_back(&group);
            }
        });
        menu = FindObjectOfType<MainMenu>(true);
        ASSERT_NE(menu, nullptr);
    }

    // Gives the index of the only active group, -1 if there is none and -2 if several are active.
    // Once it is -2 it stays so, because only -1 can still become an index.
    int Shown() const {
        int shown = -1;
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i]->activeSelf()) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
};

TEST_F(MainMenuTest, TheStoredGameTypeShowsItsGroupKeptWithinTheThreeGames) {
    struct Case {
        int stored;
        int shown;
    };
    // Values outside the range go to the nearest game: 7 becomes 2 and -3 becomes 0.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{-3, 0}}) {
        PlayerPrefs::SetInt(MainMenu::kGameTypeKey, c.stored);
        LoadMenu(3);
        EXPECT_EQ(Shown(), c.shown) << c.stored;
        EXPECT_FALSE(menu->enabled()) << "the menu waits closed";
        // The next pass loads the scene again and appends its own groups, so pointers from this
        // one must not stay in the list.
        groups.clear();
    }
}

TEST_F(MainMenuTest, AGameButtonStoresItsGameAndBringsItsCharactersIn) {
    LoadMenu(3);
    ASSERT_EQ(Shown(), 0);
    GameObject& waveLabel = GameObject::Create("WaveText");
    player->waveUiObj = &waveLabel;
    struct Case {
        MainMenu::Button button;
        int game;
    };
    // The menu starts on game 0, so this order makes each press a real change: 2, then 1, then 0.
    for (const Case c : {Case{MainMenu::Button::WaveSurvival, 2}, Case{MainMenu::Button::FactionWar, 1},
                         Case{MainMenu::Button::StoryMode, 0}}) {
        // A press closes the menu, so it is opened again for each case.
        menu->SetEnabled(true);
        menu->Press(c.button);
        EXPECT_EQ(PlayerPrefs::GetInt(MainMenu::kGameTypeKey), c.game);
        EXPECT_EQ(Shown(), c.game);
        EXPECT_EQ(waveLabel.activeSelf(), c.game == MainMenu::WaveSurvival)
            << "the wave labels go with the waves";
        EXPECT_TRUE(player->restarting) << "the map restarts";
        EXPECT_FALSE(menu->enabled());
        // Cleared so that the next pass has to set it again.
        player->restarting = false;
    }
}

TEST_F(MainMenuTest, WithFewerThanThreeGroupsAGameButtonOnlyBeeps) {
    // The stored 1 differs from the 2 that Wave Survival would write, so an unwanted store would
    // show.
    PlayerPrefs::SetInt(MainMenu::kGameTypeKey, 1);
    LoadMenu(2);
    EXPECT_TRUE(menu->npcGoupsNull);
    EXPECT_TRUE(groups[0]->activeSelf() && groups[1]->activeSelf()) << "nothing hidden";
    menu->SetEnabled(true);
    menu->Press(MainMenu::Button::WaveSurvival);
    EXPECT_EQ(PlayerPrefs::GetInt(MainMenu::kGameTypeKey), 1);
    EXPECT_FALSE(player->restarting);
    EXPECT_TRUE(menu->enabled());
}

TEST_F(MainMenuTest, ResumeGivesBackTheTimeScaleAndTheTogglesFlip) {
    LoadMenu(3);
    // A scale other than the usual 1 shows that the remembered value is restored and not a fixed
    // one.
    player->menuTime = 0.5f;
    player->paused = player->menuDisplayed = true;
    Time::timeScale = 0.0f;
    menu->SetEnabled(true);
    menu->Press(MainMenu::Button::Resume);
    world.RunFrames(1);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_FALSE(player->paused);
    EXPECT_FALSE(player->menuDisplayed);
    EXPECT_FALSE(menu->enabled());
    // The time scale is static and outlives the menu, so it is set back to normal by hand.
    Time::timeScale = 1.0f;
    EXPECT_FALSE(menu->ToggleOn(MainMenu::Button::Invulnerable));
    menu->Press(MainMenu::Button::Invulnerable);
    EXPECT_TRUE(player->invulnerable);
    EXPECT_TRUE(menu->ToggleOn(MainMenu::Button::Invulnerable));
    // One button drives both hunger and thirst, so the two flags change together.
    menu->Press(MainMenu::Button::HungerAndThirst);
    EXPECT_TRUE(player->usePlayerHunger && player->usePlayerThirst);
    menu->Press(MainMenu::Button::HungerAndThirst);
    EXPECT_FALSE(player->usePlayerHunger || player->usePlayerThirst);
}

TEST_F(MainMenuTest, TheButtonsStandInTwoColumnsOfFiveScaledToTheScreen) {
    LoadMenu(3);
    const MainMenu::Layout layout = menu->ComputeLayout(1280.0f, 720.0f);
    // 0.075 x 720 = 54, 0.31 x 1280 = 396.8 -> 397, 0.025 x 1280 = 32.
    EXPECT_EQ(layout.buttons[0].height, 54.0f);
    EXPECT_EQ(layout.buttons[0].width, 397.0f);
    EXPECT_EQ(layout.fontSize, 32);
    // The columns sit either side of the middle at 640 with a gap of 10, so the left one starts at
    // 640 - 397 - 5 = 238 and the right one at 645. Rows are 54 + 10 = 64 apart, which puts the
    // fifth at 216 + 256 = 472.
    EXPECT_EQ(layout.buttons[0].x, 640.0f - 397.0f - 5.0f);
    EXPECT_FLOAT_EQ(layout.buttons[0].y, 216.0f);
    EXPECT_FLOAT_EQ(layout.buttons[4].y, 216.0f + 4.0f * 64.0f);
    EXPECT_EQ(layout.buttons[5].x, layout.buttons[0].x + 397.0f + 10.0f);
    EXPECT_EQ(layout.buttons[9].y, layout.buttons[4].y);
    // The background is 824 wide and six rows high, 384, and starts one row above the first
    // button, at 152.
    EXPECT_EQ(layout.background.width, 2.0f * 397.0f + 30.0f);
    EXPECT_EQ(layout.background.height, 6.0f * 64.0f);
    EXPECT_FLOAT_EQ(layout.background.y, 216.0f - 64.0f);
    EXPECT_STREQ(MainMenu::Label(MainMenu::Button::ExitGame), "Exit Game");
}

}  // namespace
