/*
 * Builds the main menu from code: one canvas holding the main panel, the mode carousel, the
 * loading panel and the notice shown when the player can't pay. The MainMenuManager is made first,
 * and each builder stores its panel in the manager's fields, which is how the manager reaches them
 * later. Button presses go back to the manager through a captured Ref, or close their own panel.
 */
#include "scenes/MainMenuScene.h"

#include "foundation/AudioManager.h"
#include "menu/Hints.h"
#include "menu/LoadingManager.h"
#include "menu/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuWidgets.h"

namespace {
namespace Ui = MainMenuWidgets;

const Color kBackdrop(0.09f, 0.12f, 0.10f, 1.0f);
const Color kPlayColour(0.85f, 0.45f, 0.1f, 1.0f);
const Color kSideColour(0.18f, 0.26f, 0.22f, 1.0f);
const Color kPanelShade(0.0f, 0.0f, 0.0f, 0.85f);

// The main panel's other buttons, whose screens come later: each says so once in the log.
struct SideButton {
    // Serves as the button's object name and as the name handed to NotYetThere.
    const char* name;
    const char* caption;
    Vector2 offset;
};
// Two columns at x -470 and 470. Rows lie 100 apart and the buttons are 70 high, which leaves a
// gap of 30.
constexpr SideButton kSideButtons[] = {
    {"StoreButton", "STORE", {-470.0f, 120.0f}},
    {"LoadoutButton", "LOADOUT", {-470.0f, 20.0f}},
    {"DailyRewardsButton", "DAILY REWARD", {-470.0f, -80.0f}},
    {"SettingButton", "SETTINGS", {470.0f, 120.0f}},
    {"SocialMediaButton", "FOLLOW US", {470.0f, 20.0f}},
    {"QuitButton", "QUIT", {470.0f, -80.0f}},
};

void BuildMainPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Ui::Cover(canvas, "MainMenuPanel");
    menu.mainMenuPanel = &panel;
    Ui::Label(panel, "Title", "OFFLINE SHOOTER", 72, {1000.0f, 100.0f}, {0.0f, 240.0f});
    Ref<MainMenuManager> self = &menu;
    // The handler outlives this function, so it holds a Ref and tests it before calling the
    // manager.
    Ui::Press(panel, "PlayButton", "PLAY", {340.0f, 120.0f}, {0.0f, -40.0f}, kPlayColour, [self] {
        if (self) self->_PlayButton();
    });
    for (const SideButton& side : kSideButtons) {
        // Copies the pointer to a string literal, which lives as long as the program, so the
        // handler depends on no local.
        const char* name = side.name;
        Ui::Press(panel, side.name, side.caption, {240.0f, 70.0f}, side.offset, kSideColour,
                  [name] { MainMenuManager::NotYetThere(name); });
    }
}

void BuildLoadingPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Ui::Cover(canvas, "LoadingPanel", false);
    Ui::Shade(panel, "Shade", Color(0.03f, 0.04f, 0.05f, 1.0f));
    Ui::Label(panel, "Title", "LOADING", 64, {800.0f, 90.0f}, {0.0f, 160.0f});
    GameObject& waiting = Ui::Cover(panel, "LoadingAfterAd", false);
    Ui::Label(waiting, "Text", "Please wait...", 30, {600.0f, 50.0f}, {0.0f, 80.0f},
              Color(0.8f, 0.8f, 0.8f, 1.0f));
    auto& loading = panel.AddComponent<LoadingManager>();
    loading.LodingAfterAd = &waiting;

    GameObject& hintsHolder = Ui::Cover(panel, "Hints");
    auto& hints = hintsHolder.AddComponent<Hints>();
    hints.hints = {"Head shots pay the most experience.",
                   "Reload behind cover: soldiers shoot at what they see.",
                   "A grenade clears a crowd of soldiers.", "An adrenaline shot brings your health back."};
    // All tips share one spot, so each label is switched off as it is made and only one should be
    // on at a time. The labels are stored in the order of the texts: `HintObjects[0]` is "Hint1"
    // and shows `hints[0]`.
    for (std::size_t i = 0; i < hints.hints.size(); ++i) {
        const std::string name = "Hint" + std::to_string(i + 1);
        Text& text = Ui::Label(hintsHolder, name.c_str(), "TIP: " + hints.hints[i], 32, {1100.0f, 60.0f},
                               {0.0f, -30.0f}, Color(1.0f, 0.85f, 0.4f, 1.0f));
        text.gameObject().SetActive(false);
        hints.HintObjects.emplace_back(&text.gameObject());
    }
    menu.loadingPanel = &panel;
}

void BuildNotEnoughPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Ui::Cover(canvas, "NotEnoughCurrencyPanel", false);
    Ui::Shade(panel, "Shade", kPanelShade);
    Ui::Label(panel, "Text", "Not enough to pay for it yet", 40, {900.0f, 70.0f}, {0.0f, 60.0f});
    Ref<GameObject> self = &panel;
    Ui::Press(panel, "CloseNotEnoughButton", "OK", {240.0f, 80.0f}, {0.0f, -80.0f}, kSideColour, [self] {
        if (self) self->SetActive(false);
    });
    menu.goldSpPanel = &panel;
}
}  // namespace

// Sprites are registered before the first widget is made, and the manager exists before the panel
// builders, which write to it.
void MainMenuScene::Build() {
    Ui::RegisterSprites();
    GameObject& root = GameObject::Create("MainMenu");
    auto& menu = root.AddComponent<MainMenuManager>();
    GameObject& canvas = Ui::Canvas("MainMenu Canvas", 0);
    Ui::Shade(canvas, "Background", kBackdrop);
    BuildMainPanel(canvas, menu);
    GameObject& modes = BuildModeCarousel(canvas, menu);
    // Both fields hold the same carousel, so switching it through one shows in the other.
    menu.modeselection = &modes;
    menu.modeSelectionPanel = &modes;
    BuildLoadingPanel(canvas, menu);
    BuildNotEnoughPanel(canvas, menu);
    AudioManager::Create("mainmenuBackground");
}

void MainMenuScene::Register() {
    // Only hands over the builder; nothing is created at this point.
    SceneManager::RegisterScene(kScene, Build);
}
