#include "scenes/MainMenuScene.h"

#include "foundation/AudioManager.h"
#include "menu/Hints.h"
#include "menu/LoadingManager.h"
#include "menu/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuSceneParts.h"

namespace {
namespace Parts = MainMenuSceneParts;

const Color kBackdrop(0.09f, 0.12f, 0.10f, 1.0f);
const Color kPlayColour(0.85f, 0.45f, 0.1f, 1.0f);
const Color kSideColour(0.18f, 0.26f, 0.22f, 1.0f);
const Color kPanelShade(0.0f, 0.0f, 0.0f, 0.85f);

// The main panel's other buttons, whose screens come later: each says so once in the log.
struct SideButton {
    const char* name;
    const char* caption;
    Vector2 offset;
};
constexpr SideButton kSideButtons[] = {
    {"StoreButton", "STORE", {-470.0f, 120.0f}},
    {"LoadoutButton", "LOADOUT", {-470.0f, 20.0f}},
    {"DailyRewardsButton", "DAILY REWARD", {-470.0f, -80.0f}},
    {"SettingButton", "SETTINGS", {470.0f, 120.0f}},
    {"SocialMediaButton", "FOLLOW US", {470.0f, 20.0f}},
    {"QuitButton", "QUIT", {470.0f, -80.0f}},
};

void BuildMainPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Parts::Cover(canvas, "MainMenuPanel");
    menu.mainMenuPanel = &panel;
    Parts::Label(panel, "Title", "OFFLINE SHOOTER", 72, {1000.0f, 100.0f}, {0.0f, 240.0f});
    Ref<MainMenuManager> self = &menu;
    Parts::Press(panel, "PlayButton", "PLAY", {340.0f, 120.0f}, {0.0f, -40.0f}, kPlayColour, [self] {
        if (self) self->_PlayButton();
    });
    for (const SideButton& side : kSideButtons) {
        const char* name = side.name;
        Parts::Press(panel, side.name, side.caption, {240.0f, 70.0f}, side.offset, kSideColour,
                     [name] { MainMenuManager::NotYetThere(name); });
    }
}

void BuildLoadingPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Parts::Cover(canvas, "LoadingPanel", false);
    Parts::Shade(panel, "Shade", Color(0.03f, 0.04f, 0.05f, 1.0f));
    Parts::Label(panel, "Title", "LOADING", 64, {800.0f, 90.0f}, {0.0f, 120.0f});
    GameObject& waiting = Parts::Cover(panel, "LoadingAfterAd", false);
    Parts::Label(waiting, "Text", "Please wait...", 30, {600.0f, 50.0f}, {0.0f, 40.0f},
                 Color(0.8f, 0.8f, 0.8f, 1.0f));
    auto& loading = panel.AddComponent<LoadingManager>();
    loading.LodingAfterAd = &waiting;

    GameObject& hintsHolder = Parts::Cover(panel, "Hints");
    auto& hints = hintsHolder.AddComponent<Hints>();
    hints.hints = {"Head shots pay the most experience.",
                   "Reload behind cover: soldiers shoot at what they see.",
                   "A grenade clears a crowd of soldiers.", "An adrenaline shot brings your health back."};
    for (std::size_t i = 0; i < hints.hints.size(); ++i) {
        const std::string name = "Hint" + std::to_string(i + 1);
        Text& text = Parts::Label(hintsHolder, name.c_str(), "TIP: " + hints.hints[i], 32, {1100.0f, 60.0f},
                                  {0.0f, -180.0f}, Color(1.0f, 0.85f, 0.4f, 1.0f));
        text.gameObject().SetActive(false);
        hints.HintObjects.emplace_back(&text.gameObject());
    }
    menu.loadingPanel = &panel;
}

void BuildNotEnoughPanel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& panel = Parts::Cover(canvas, "NotEnoughCurrencyPanel", false);
    Parts::Shade(panel, "Shade", kPanelShade);
    Parts::Label(panel, "Text", "Not enough to pay for it yet", 40, {900.0f, 70.0f}, {0.0f, 60.0f});
    Ref<GameObject> self = &panel;
    Parts::Press(panel, "CloseNotEnoughButton", "OK", {240.0f, 80.0f}, {0.0f, -80.0f}, kSideColour, [self] {
        if (self) self->SetActive(false);
    });
    menu.goldSpPanel = &panel;
}
}  // namespace

void MainMenuScene::Build() {
    Parts::RegisterSprites();
    GameObject& root = GameObject::Create("MainMenu");
    auto& menu = root.AddComponent<MainMenuManager>();
    GameObject& canvas = Parts::Canvas("MainMenu Canvas", 0);
    Parts::Shade(canvas, "Background", kBackdrop);
    BuildMainPanel(canvas, menu);
    GameObject& modes = BuildModeCarousel(canvas, menu);
    menu.modeselection = &modes;
    menu.modeSelectionPanel = &modes;
    BuildLoadingPanel(canvas, menu);
    BuildNotEnoughPanel(canvas, menu);
    AudioManager::Create("mainmenuBackground");
}

void MainMenuScene::Register() {
    SceneManager::RegisterScene(kScene, Build);
}
