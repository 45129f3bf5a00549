#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/MainMenuManager.h"
#include "menu/ModePopup.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuWidgets.h"
#include "tests/support/TestWorld.h"

namespace {
// The level-complete screen's try buttons and the pop-up they are labelled by.
class ModePopupTest : public ::testing::Test {
protected:
    TestWorld world;
    ModePopup* popup = nullptr;
    std::string loaded;

    void SetUp() override {
        // One plain object takes the menu's place, so the press has a "MainMenu" to load without
        // building the real one.
        SceneManager::RegisterScene("MainMenu", [] { GameObject::Create("MenuStandIn"); });
        SceneManager::RegisterScene("PopupTest", [] {
            GameObject& canvas = MainMenuWidgets::Canvas("Complete Canvas", 0);
            GameObject& panel = MainMenuWidgets::Cover(canvas, "ModePopupPanel");
            auto& mode = panel.AddComponent<ModePopup>();
            mode.tryNewModeButton = &MainMenuWidgets::Press(canvas, "TryNewModeButton", "", {260, 80}, {0, 0},
                                                            Color::grey, nullptr);
            mode.tryNewWeaponButton = &MainMenuWidgets::Press(canvas, "TryNewWeaponButton", "", {260, 80},
                                                              {0, -100}, Color::grey, nullptr);
            mode._modeImage = MainMenuWidgets::Block(panel, "ModeImage", Color::white, {100, 100}, {})
                                  .GetComponent<Image>();
            mode._weaponImage = MainMenuWidgets::Block(panel, "WeaponImage", Color::white, {100, 100}, {})
                                    .GetComponent<Image>();
            // The first test expects a mode button's press to leave Loading on and Weapon off.
            mode.loading = &MainMenuWidgets::Cover(panel, "Loading", false);
            mode.weapon = &MainMenuWidgets::Cover(panel, "Weapon");
            // Only its position ties a picture to a mode, so the order matters: the cases expect
            // TDM to show the third.
            mode.modeSprites = {"sniper-mode", "cover-mode", "tdm-mode", "ffa-mode", "br-mode"};
            // Names run from gun-0 to gun-24, so a picture's number equals its index; the guns
            // used below, 7 and 12, are in range.
            for (int gun = 0; gun < 25; ++gun)
                mode.weaponSprites.push_back("gun-" + std::to_string(gun));
        });
        ASSERT_TRUE(world.LoadScene("PopupTest"));
        popup = FindObjectOfType<ModePopup>(true);
        // Added after the first load, so `loaded` stays empty until a test causes a load of its
        // own.
        world.engine().AddSceneLoadedListener([this](const Scene& scene) { loaded = scene.name; });
    }
    // The button must exist and have a Text on or below it, since neither lookup is checked.
    static std::string Caption(const char* button) {
        return GameObject::Find(button)->GetComponentInChildren<Text>()->text();
    }
};

// Each mode's show labels the try button with the mode and shows its picture; pressing it sets that
// mode's try request alone, shows the loading panel and goes to the main menu.
TEST_F(ModePopupTest, EachModeShowLabelsTheTryButtonAndItsPressReturnsToTheMenuWithThatRequest) {
    // `request` points at the menu's static flag itself, so a case can both reset it and be
    // recognised by its address.
    struct Case {
        std::function<void(ModePopup&)> show;
        const char* label;
        const char* sprite;
        int* request;
    };
    const std::vector<Case> cases = {
        {&ModePopup::ShowSniperPopup, "Sniper", "sniper-mode", &MainMenuManager::sniperModeButtonPressed},
        {&ModePopup::ShowCoverStrikePopup, "Riziz Irazod", "cover-mode",
         &MainMenuManager::coverStrikeModeButtonPressed},
        {&ModePopup::ShowTDMPopup, "TDM", "tdm-mode", &MainMenuManager::TDMModeButtonPressed},
        {&ModePopup::ShowFreeForAllPopup, "FFA", "ffa-mode", &MainMenuManager::freeForAllModeButtonPressed},
        {&ModePopup::ShowBRPopup, "BR", "br-mode", &MainMenuManager::BRModeButtonPressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The requests are static and outlive scene loads; the previous pass left its own at 1.
        for (const Case& each : cases)
            *each.request = 0;
        // The reload that ended the previous pass was recorded too, as "PopupTest".
        loaded.clear();
        // Another mode's show first: the later one decides what the button does.
        const std::size_t at = static_cast<std::size_t>(&c - cases.data());
        // The remainder wraps the last case to the first: BR, at 4, is preceded by (4 + 1) % 5 =
        // 0, Sniper. `c` must stay a reference into `cases` for the subtraction that gives `at`.
        cases[(at + 1) % cases.size()].show(*popup);
        c.show(*popup);
        EXPECT_EQ(Caption("TryNewModeButton"),
                  std::string("<size=20>Try New</size>\n<color=orange>") + c.label + " Mode</color>");
        EXPECT_EQ(popup->_modeImage->sprite(), c.sprite);
        ASSERT_TRUE(world.Press("TryNewModeButton"));
        // Comparing addresses expects 1 from this case's flag and 0 from the other four, including
        // the mode shown just before.
        for (const Case& each : cases)
            EXPECT_EQ(*each.request, each.request == c.request ? 1 : 0) << each.label;
        // Read before the next frame, while the pop-up's scene is still there.
        EXPECT_TRUE(popup->loading->activeSelf());
        EXPECT_FALSE(popup->weapon->activeSelf());
        world.RunFrames(1);
        EXPECT_EQ(loaded, "MainMenu");
        ASSERT_TRUE(world.LoadScene("PopupTest"));
        popup = FindObjectOfType<ModePopup>(true);
    }
}

// The gun offer marks the gun seen and the pop-up prepared, labels the gun button with the gun's name,
// and its press asks the menu for the gun; closing marks the gun seen and hides the pop-up.
TEST_F(ModePopupTest, TheGunOfferMarksItsGunSeenAndItsPressAsksTheMenuForTheGun) {
    // The one index 7 must appear in the saved key, in `seenIndex` and in the picture's name.
    popup->ShowWeaponPopup(7, "Striker");
    EXPECT_EQ(PlayerPrefs::GetInt("SeenIndex_7"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponPopupShown"), 1);
    EXPECT_EQ(popup->seenIndex, 7);
    EXPECT_EQ(Caption("TryNewWeaponButton"), "<size=20>Try New</size>\n<color=orange>Striker Weapon</color>");
    EXPECT_EQ(popup->_weaponImage->sprite(), "gun-7");
    ASSERT_TRUE(world.Press("TryNewWeaponButton"));
    EXPECT_EQ(MainMenuManager::weaponModeButtonPressed, 1);
    world.RunFrames(1);
    EXPECT_EQ(loaded, "MainMenu");

    ASSERT_TRUE(world.LoadScene("PopupTest"));
    popup = FindObjectOfType<ModePopup>(true);
    popup->ShowWeaponPopup(12, "Viper");
    // The show has already set this key; deleting it proves that closing writes it as well.
    PlayerPrefs::DeleteKey("SeenIndex_12");
    // Called directly, as the test scene has no close button.
    popup->_CloseButton();
    EXPECT_EQ(PlayerPrefs::GetInt("SeenIndex_12"), 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}
}  // namespace
