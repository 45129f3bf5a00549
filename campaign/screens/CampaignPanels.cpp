#include "campaign/screens/CampaignPanels.h"

#include <string>

#include "campaign/GameManager.h"
#include "campaign/fail/FailPanelParts.h"
#include "campaign/screens/CountdownPanel.h"
#include "campaign/screens/MainLoading.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/RowStack.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using PanelParts::Button;
using PanelParts::Label;
using PanelParts::Panel;

const Color kShade(0.0f, 0.0f, 0.0f, 0.78f);
const Color kWinTint(0.08f, 0.2f, 0.12f, 0.92f);
const Color kLossTint(0.25f, 0.06f, 0.06f, 0.92f);
const Color kOfferTint(0.1f, 0.12f, 0.22f, 0.92f);
constexpr const char* kConditionNames[AssaultLevels::totalCount] = {
    "Head shots",      "Health left",   "Barrels blown up",     "Kills",
    "Grenade kills",   "Shots at most", "Sniper kills",         "Secret crate found",
    "Helicopter down", "Accuracy",      "Complete the mission", "In time"};

GameManager* Manager(const Ref<GameManager>& manager) {
    return manager.get();
}

// A holder over the whole panel whose shown rows stack from `top` down.
GameObject& Rows(GameObject& panel, float top, float step) {
    auto& rows = GameObject::Create("Rows");
    rows.transform().SetParent(&panel.transform(), false);
    rows.AddComponent<RectTransform>().Stretch();
    auto& stack = rows.AddComponent<RowStack>();
    stack.top = top;
    stack.step = step;
    return rows;
}

// Health, kills and level at the top, gadget counts beside them.
void BuildHud(GameManager& manager) {
    GameObject& canvas = PanelParts::CreateCanvas("Campaign HUD", 2);
    manager.fpsUICanvasPanel = &canvas;
    // No picture of its own, so touches reach the player's controls beneath.
    GameObject& play = GameObject::Create("GamePlayPanel");
    play.transform().SetParent(&canvas.transform(), false);
    play.AddComponent<RectTransform>().Stretch();
    manager.gamePlayPanel = &play;
    manager.currentLevelText = &Label(play, "LevelText", "", 30, {-480.0f, 320.0f}, 40.0f);
    manager.killsText = &Label(play, "KillsText", "", 34, {0.0f, 320.0f}, 40.0f);
    manager.grenadeText = &Label(play, "GrenadeText", "", 26, {460.0f, 320.0f}, 40.0f);
    manager.adrenalineText = &Label(play, "AdrenalineText", "", 26, {560.0f, 320.0f}, 40.0f);
    manager.playerHealthText = &Label(play, "HealthValue", "", 26, {-480.0f, -320.0f}, 40.0f);
    GameObject& bar = GameObject::Create("HealthBar");
    bar.transform().SetParent(&play.transform(), false);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {260.0f, 18.0f};
    rect.anchoredPosition = {-480.0f, -290.0f};
    auto& fill = bar.AddComponent<Image>();
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetColor(Color::green);
    manager.playerHealthFillImage = &fill;
    manager.headShotAnim = &Label(play, "HeadShotBadge", "HEAD SHOT", 40, {0.0f, 200.0f}).gameObject();
    manager.headShotAnim->SetActive(false);
    manager.tripleKillAnim = &Label(play, "TripleKillBadge", "TRIPLE KILL", 40, {0.0f, 150.0f}).gameObject();
    manager.tripleKillAnim->SetActive(false);
    GameObject& tutorial = Panel(canvas, "AdrenalineTutorial", kShade);
    Label(tutorial, "Hint", "Low on health: take an adrenaline shot", 34, {0.0f, 60.0f});
    Ref<GameManager> self = &manager;
    Button(tutorial, "TutorialCloseButton", "OK", {0.0f, -80.0f}, [self] {
        if (GameManager* m = Manager(self)) m->HideAdrenalineTutorial();
    });
    manager.adrenalineTutorialPanel = &tutorial;
}

void BuildObjectives(GameManager& manager, GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ObjectivesPanel", Color(0.12f, 0.13f, 0.15f, 1.0f));
    Label(panel, "Title", "OBJECTIVES", 48, {0.0f, 260.0f});
    manager.objectivesInfo.clear();
    manager.objectivesInfoValue.clear();
    GameObject& rows = Rows(panel, 120.0f, 50.0f);
    for (int condition = 0; condition < AssaultLevels::totalCount; ++condition) {
        const std::string name = "Objective" + std::to_string(condition);
        Text& line = Label(rows, name.c_str(), kConditionNames[condition], 28, {-60.0f, 0.0f}, 36.0f);
        Text& value = Label(line.gameObject(), "Value", "", 28, {300.0f, 0.0f}, 36.0f);
        line.gameObject().SetActive(false);
        manager.objectivesInfo.emplace_back(&line.gameObject());
        manager.objectivesInfoValue.emplace_back(&value);
    }
    Ref<GameManager> self = &manager;
    Button(panel, "ObjectivesCloseButton", "PLAY", {0.0f, -320.0f}, [self] {
        if (GameManager* m = Manager(self)) m->HideObjectives();
    });
    manager.ObjectivesPanel = &panel;
}

void BuildOffers(GameManager& manager, GameObject& canvas) {
    Ref<GameManager> self = &manager;
    GameObject& crate = Panel(canvas, "SecretRewardPanel", kOfferTint);
    Label(crate, "Title", "SECRET CRATE FOUND", 48, {0.0f, 120.0f});
    Button(crate, "SecretCrateCloseButton", "COLLECT", {0.0f, -120.0f}, [self] {
        if (GameManager* m = Manager(self)) m->_CloseSecretRewardPanelButton();
    });
    manager.secretRewardPanel = &crate;

    GameObject& guns = Panel(canvas, "LevelStartGunsPanel", kOfferTint);
    Label(guns, "Title", "TRY A NEW GUN FOR THIS LEVEL", 44, {0.0f, 160.0f});
    Button(guns, "StartGunWatchButton", "WATCH", {-160.0f, -120.0f}, [self] {
        if (GameManager* m = Manager(self)) m->WatchStartLevelGunsAd();
    });
    GameObject& noThanks = Button(guns, "StartGunNoThanksButton", "NO THANKS", {160.0f, -120.0f}, [self] {
        if (GameManager* m = Manager(self)) m->DisableLevelStartGunRewardPanel();
    });
    manager.LevelStartGunsPanel = &guns;
    manager.CloseLevelStartRewardBtn = &noThanks;

    GameObject& boxes = Panel(canvas, "LevelEndLuckyBoxPanel", kOfferTint);
    Label(boxes, "Title", "LUCKY BOXES", 48, {0.0f, 160.0f});
    Button(boxes, "LuckyBoxWatchButton", "OPEN A BOX", {-160.0f, -120.0f}, [self] {
        if (GameManager* m = Manager(self)) m->WatchEndReward(m->rewardVideo);
    });
    Button(boxes, "LuckyBoxCloseButton", "CLOSE", {160.0f, -120.0f}, [self] {
        if (GameManager* m = Manager(self)) m->DisableLevelEndSuccessRewardPanel();
    });
    manager.LevelEndLuckyBoxPanel = &boxes;
}

void BuildComplete(GameManager& manager, GameObject& canvas) {
    Ref<GameManager> self = &manager;
    manager.levelCompleteLabel = &Panel(canvas, "LevelCompleteLabel", Color(0.0f, 0.0f, 0.0f, 0.4f));
    Label(*manager.levelCompleteLabel, "Title", "MISSION COMPLETE", 64);

    GameObject& panel = Panel(canvas, "LevelCompletePanel", kWinTint);
    Label(panel, "Title", "LEVEL COMPLETE", 56, {0.0f, 280.0f});
    manager.ObjectivesContainer.clear();
    manager.ObjectivesTexts.clear();
    manager.ObjectivesStatToggles.clear();
    GameObject& rows = Rows(panel, 80.0f, 44.0f);
    for (int condition = 0; condition < AssaultLevels::totalCount; ++condition) {
        const std::string name = "ObjectiveRow" + std::to_string(condition);
        Text& row = Label(rows, name.c_str(), kConditionNames[condition], 28, {-100.0f, 0.0f}, 36.0f);
        row.gameObject().SetActive(false);
        Text& reward = Label(row.gameObject(), "Reward", "0", 28, {320.0f, 0.0f}, 36.0f);
        GameObject& marks = GameObject::Create("Marks");
        marks.transform().SetParent(&row.gameObject().transform(), false);
        marks.AddComponent<RectTransform>();
        Label(marks, "Met", "+", 30, {-420.0f, 0.0f}, 36.0f);
        Label(marks, "Unmet", "-", 30, {-420.0f, 0.0f}, 36.0f);
        manager.ObjectivesContainer.emplace_back(&row.gameObject());
        manager.ObjectivesTexts.emplace_back(&reward);
        manager.ObjectivesStatToggles.emplace_back(&marks);
    }
    for (std::size_t i = 0; i < manager.objectivesGoldStars.size(); ++i) {
        const std::string name = "GoldStar" + std::to_string(i);
        Text& star = Label(panel, name.c_str(), "*", 60, {-80.0f + 80.0f * float(i), 200.0f}, 60.0f);
        star.gameObject().SetActive(false);
        manager.objectivesGoldStars[i] = &star.gameObject();
    }
    manager.objectivesPerfectStars =
        &Label(panel, "PerfectStars", "PERFECT", 36, {0.0f, 140.0f}).gameObject();
    manager.objectivesPerfectStars->SetActive(false);
    GameObject& bar = Panel(panel, "MultipleReward", kOfferTint, true);
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.anchorMin = barRect.anchorMax = barRect.pivot = {0.5f, 0.5f};
    barRect.sizeDelta = {700.0f, 90.0f};
    barRect.anchoredPosition = {0.0f, -200.0f};
    Button(bar, "DoubleRewardWatchButton", "DOUBLE IT", {-170.0f, 0.0f}, [self] {
        if (GameManager* m = Manager(self)) m->_DoubleRewardButton();
    });
    Button(bar, "DoubleRewardNoThanksButton", "NO THANKS", {170.0f, 0.0f}, [self] {
        if (GameManager* m = Manager(self)) m->MultipleReward->SetActive(false);
    });
    manager.MultipleReward = &bar;
    Button(panel, "LevelCompleteNextButton", "NEXT", {160.0f, -300.0f}, [self] {
        if (GameManager* m = Manager(self)) m->NextLevelPressed();
    });
    // Offered by the scoring when an objective was missed.
    manager.restartButton =
        &Button(panel, "LevelCompleteRestartButton", "RESTART", {-160.0f, -300.0f}, [self] {
            if (GameManager* m = Manager(self)) m->RestartPressed();
        });
    manager.restartButton->SetActive(false);
    manager.levelCompletePanel = &panel;
}

void BuildFail(GameManager& manager, GameObject& canvas) {
    Ref<GameManager> self = &manager;
    GameObject& loading = Panel(canvas, "LevelFailLoadingScreen", Color(0.0f, 0.0f, 0.0f, 1.0f));
    Label(loading, "LoadingText", "LOADING...", 40);
    manager.levelFailPanel_LoadingScreen = &loading;
    GameObject& panel = Panel(canvas, "LevelFailPanel", kLossTint);
    Label(panel, "Title", "MISSION FAILED", 56, {0.0f, 160.0f});
    Button(panel, "LevelFailedRestartButton", "RESTART", {0.0f, -160.0f}, [self] {
        if (GameManager* m = Manager(self)) m->RestartPressed();
    });
    GameObject& revive = Panel(panel, "RevivePanel", kOfferTint, true);
    auto& reviveRect = *revive.GetComponent<RectTransform>();
    reviveRect.anchorMin = reviveRect.anchorMax = reviveRect.pivot = {0.5f, 0.5f};
    reviveRect.sizeDelta = {700.0f, 90.0f};
    reviveRect.anchoredPosition = {0.0f, 0.0f};
    Button(revive, "ReviveWatchButton", "REVIVE", {-170.0f, 0.0f}, [self] {
        if (GameManager* m = Manager(self)) m->_FreeRetryButton();
    });
    Button(revive, "ReviveNoThanksButton", "NO THANKS", {170.0f, 0.0f}, [self] {
        if (GameManager* m = Manager(self)) m->revivePanel->SetActive(false);
    });
    manager.revivePanel = &revive;
    manager.levelFailPanel = &panel;
}

// The level opens behind a loading screen, then three seconds of countdown, then the HUD.
void BuildStart(GameManager& manager, GameObject& canvas, GameObject* playerHud) {
    GameObject& countdown = Panel(canvas, "CountdownPanel", Color(0.0f, 0.0f, 0.0f, 0.3f));
    manager.countdownPanel = &countdown;
    auto& count = countdown.AddComponent<CountdownPanel>();
    count._text = &Label(countdown, "Count", "3", 120);
    count.showWhenDone.emplace_back(manager.fpsUICanvasPanel);
    if (playerHud) count.showWhenDone.emplace_back(playerHud);
    GameObject& loading = Panel(canvas, "MainLoading", Color(0.05f, 0.06f, 0.08f, 1.0f), true);
    Label(loading, "Title", "LOADING", 56);
    loading.AddComponent<MainLoading>().countDown = &countdown;
}
}  // namespace

void CampaignPanels::Build(GameManager& manager, GameObject* playerHud) {
    BuildHud(manager);
    GameObject& canvas = PanelParts::CreateCanvas("Campaign Panels", 3);
    // First, so the panels that ask something of the player are drawn over the loading screen.
    BuildStart(manager, canvas, playerHud);
    BuildObjectives(manager, canvas);
    BuildOffers(manager, canvas);
    BuildComplete(manager, canvas);
    BuildFail(manager, canvas);
    // The revive offer's countdown and the fail panel's buttons as the fail road drives them.
    FailPanelParts::Wire(manager);
}
