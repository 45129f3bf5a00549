/*
 * Builds the level's screens on one canvas and stores pointers to them in the game manager, which
 * shows and hides them later. Build runs the HUD builder first, then creates the canvas, adds the
 * panels one after another, and last connects the weapon hooks and the fail panel to what now
 * exists. Buttons lead back to the manager through callbacks. The order of the calls matters
 * twice: later panels are drawn over earlier ones, and some steps read manager fields as they
 * stand at that moment.
 */
#include "campaign/screens/CampaignPanels.h"

#include <string>

#include "campaign/GameManager.h"
#include "campaign/hud/PauseKey.h"
#include "campaign/rewards/GunRewardFacts.h"
#include "campaign/fail/FailPanelParts.h"
#include "campaign/screens/CountdownPanel.h"
#include "campaign/screens/MainLoading.h"
#include "campaign/screens/PanelBuild.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/RowStack.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/PlayerWeapons.h"
#include "scenes/HudSprites.h"

namespace {
using PanelBuild::Call;
using PanelParts::Button;
using PanelParts::Label;
using PanelParts::Panel;

// Indexed by condition number, so the order must follow the numbering the manager uses for its
// objectives. An extra name does not compile, but a missing one leaves a null pointer at the end.
constexpr const char* kConditionNames[AssaultLevels::totalCount] = {
    "Head shots",      "Health left",   "Barrels blown up",     "Kills",
    "Grenade kills",   "Shots at most", "Sniper kills",         "Secret crate found",
    "Helicopter down", "Accuracy",      "Complete the mission", "In time"};

void BuildObjectives(GameManager& manager, GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ObjectivesPanel", Color(0.12f, 0.13f, 0.15f, 1.0f));
    Label(panel, "Title", "OBJECTIVES", 48, {0.0f, 260.0f});
    // Both lists are emptied first so that a position in them equals the condition number even if
    // the panel is built again.
    manager.objectivesInfo.clear();
    manager.objectivesInfoValue.clear();
    auto& rows = GameObject::Create("Rows");
    rows.transform().SetParent(&panel.transform(), false);
    rows.AddComponent<RectTransform>().Stretch();
    auto& stack = rows.AddComponent<RowStack>();
    stack.top = 120.0f;
    stack.step = 50.0f;
    for (int condition = 0; condition < AssaultLevels::totalCount; ++condition) {
        const std::string name = "Objective" + std::to_string(condition);
        Text& line = Label(rows, name.c_str(), kConditionNames[condition], 28, {-60.0f, 0.0f}, 36.0f);
        // The value is a child of its line, so switching the line on or off takes the value with
        // it. For condition 3 the line is "Objective3" with the text "Kills", and its value starts
        // empty.
        Text& value = Label(line.gameObject(), "Value", "", 28, {300.0f, 0.0f}, 36.0f);
        line.gameObject().SetActive(false);
        // Line and value are appended in the same pass for each condition, hidden or not; skipping
        // one would shift every later index.
        manager.objectivesInfo.emplace_back(&line.gameObject());
        manager.objectivesInfoValue.emplace_back(&value);
    }
    Button(panel, "ObjectivesCloseButton", "PLAY", {0.0f, -320.0f},
           Call(manager, &GameManager::HideObjectives));
    manager.ObjectivesPanel = &panel;
}

void BuildSecretCrate(GameManager& manager, GameObject& canvas) {
    GameObject& crate = Panel(canvas, "SecretRewardPanel", PanelBuild::kOfferTint);
    Label(crate, "Title", "SECRET CRATE FOUND", 48, {0.0f, 120.0f});
    Button(crate, "SecretCrateCloseButton", "COLLECT", {0.0f, -120.0f},
           Call(manager, &GameManager::_CloseSecretRewardPanelButton));
    manager.secretRewardPanel = &crate;
}

// The small panels the level's road passes: the scored reward, a new profile level, the guns reward,
// and the loading screen on the way out.
void BuildWayPanels(GameManager& manager, GameObject& canvas) {
    GameObject& reward = Panel(canvas, "RewardPanel", PanelBuild::kWinTint);
    Label(reward, "Title", "REWARD", 56, {0.0f, 120.0f});
    Button(reward, "RewardCollectButton", "COLLECT", {0.0f, -120.0f},
           Call(manager, &GameManager::_CollectButton));
    manager.hud.rewardPanel = &reward;
    GameObject& levelUp = Panel(canvas, "LevelUpPanel", PanelBuild::kWinTint);
    Label(levelUp, "Title", "LEVEL UP!", 64, {0.0f, 80.0f});
    // The button's callback keeps a Ref and tests it, so a click after the panel is gone does
    // nothing. This panel closes itself without going through the manager.
    Ref<GameObject> levelUpRef = &levelUp;
    Button(levelUp, "LevelUpCloseButton", "OK", {0.0f, -120.0f}, [levelUpRef] {
        if (levelUpRef) levelUpRef->SetActive(false);
    });
    manager.hud.levelUpPanel = &levelUp;
    GameObject& guns = Panel(canvas, "GunsRewardsPanel", PanelBuild::kOfferTint);
    Label(guns, "Title", "GUN REWARD", 56, {0.0f, 120.0f});
    Button(guns, "GunsRewardClaimButton", "CLAIM", {-160.0f, -120.0f},
           Call(manager, &GameManager::ClaimGunsReward));
    Button(guns, "GunsRewardCloseButton", "CLOSE", {160.0f, -120.0f},
           Call(manager, &GameManager::CloseGunsRewardsPanel));
    manager.hud.gunsRewardsPanel = &guns;
    GameObject& loading = Panel(canvas, "LoadingPanel", Color(0.05f, 0.06f, 0.08f, 1.0f));
    Label(loading, "Title", "LOADING...", 48);
    manager.loadingPanel = &loading;
}

// The level opens behind a loading screen, then three seconds of countdown, then the HUD.
void BuildStart(GameManager& manager, GameObject& canvas, GameObject* playerHud) {
    GameObject& countdown = Panel(canvas, "CountdownPanel", Color(0.0f, 0.0f, 0.0f, 0.3f));
    manager.countdownPanel = &countdown;
    auto& count = countdown.AddComponent<CountdownPanel>();
    count._text = &Label(countdown, "Count", "3", 120);
    // Takes the HUD panel the manager holds right now, so fpsUICanvasPanel has to be set before
    // this runs; a later change to it would not reach the countdown.
    count.showWhenDone.emplace_back(manager.fpsUICanvasPanel);
    if (playerHud) count.showWhenDone.emplace_back(playerHud);
    GameObject& loading = Panel(canvas, "MainLoading", Color(0.05f, 0.06f, 0.08f, 1.0f), true);
    Label(loading, "Title", "LOADING", 56);
    // The countdown is built before the loading screen because the loading screen needs its
    // address to start it.
    loading.AddComponent<MainLoading>().countDown = &countdown;
}
}  // namespace

// Gives the weapons their way to the level's panels without making them know the manager. Needs
// fpsCamera to be set already; with no camera, or no weapons beneath it, no hook is set.
void PanelBuild::WireInventory(GameManager& manager) {
    PlayerWeapons* weapons = manager.fpsCamera
                                 ? manager.fpsCamera->gameObject().GetComponentInChildren<PlayerWeapons>(true)
                                 : nullptr;
    if (!weapons) return;
    Ref<GameManager> self = &manager;
    PlayerWeapons::Hooks& hooks = weapons->hooks;
    hooks.toggleFireButtons = Call(manager, &GameManager::ToggleFireButtons);
    hooks.showNoGrenadeAlert = [self] {
        if (GameManager* m = self.get()) m->ShowAlert(false);
    };
    // The hooks look up the manager's HUD fields when they fire, not here, so a panel assigned
    // later is still found.
    hooks.enableLevelStartGunsRewardPanel = Call(manager, &GameManager::EnableLevelStartGunsRewardPanel);
    hooks.disableLevelEndSuccessRewardPanel = Call(manager, &GameManager::DisableLevelEndSuccessRewardPanel);
    hooks.showRewardCard = [self](int card, int gun) {
        GameManager* m = self.get();
        // There are three offer cards, 0 to 2; the check comes before the index is cast to an
        // unsigned type, where -1 would become a huge number.
        if (!m || card < 0 || card >= 3) return;
        // The gun number is kept even when the card has no text. Card 1 with gun 7 sets
        // gunOfferGuns[1] to 7 and writes that gun's name on the second card.
        m->hud.gunOfferGuns[static_cast<std::size_t>(card)] = gun;
        if (const Ref<Text>& text = m->hud.gunOfferTexts[static_cast<std::size_t>(card)])
            text->SetText(GunRewardFacts::GunName(gun));
    };
    hooks.showLevelStartRewardButton = [self] {
        if (GameManager* m = self.get(); m && m->hud.LevelStartRewardButton)
            m->hud.LevelStartRewardButton->SetActive(true);
    };
}

// Call once per scene with a live manager; playerHud may be null, and the countdown then shows
// only the level's own HUD.
void CampaignPanels::Build(GameManager& manager, GameObject* playerHud) {
    HudSprites::Register();
    PanelBuild::Hud(manager, playerHud);
    GameObject& canvas = PanelParts::CreateCanvas("Campaign Panels", 3);
    canvas.AddComponent<PauseKey>();
    // First, so the panels that ask something of the player are drawn over the loading screen.
    BuildStart(manager, canvas, playerHud);
    BuildObjectives(manager, canvas);
    BuildSecretCrate(manager, canvas);
    PanelBuild::GunOffers(manager, canvas);
    PanelBuild::Pause(manager, canvas);
    PanelBuild::Complete(manager, canvas);
    PanelBuild::Fail(manager, canvas);
    BuildWayPanels(manager, canvas);
    // Follows the panels, as the hooks act on what they put into the manager.
    PanelBuild::WireInventory(manager);
    // The revive offer's countdown and the fail panel's buttons as the fail road drives them.
    FailPanelParts::Wire(manager);
}
