// The level-complete screen (objective rows, stars, reward bar, free-secret offers, the button row and
// the pop-up) and the fail screen with its revive offer.
#include <string>

#include "campaign/hud/HudHooks.h"
#include "campaign/road/LevelRoadWidgets.h"
#include "campaign/screens/CompletePopups.h"
#include "campaign/screens/PanelBuild.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/RowStack.h"
#include "campaign/screens/RowsHolder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using PanelBuild::Call;
using PanelParts::Button;
using PanelParts::Label;
using PanelParts::Panel;

// The index is the condition number, so the order must match the level conditions. A name beyond
// totalCount does not compile, while a missing one leaves a null pointer that ObjectiveRows would
// pass on as a caption.
constexpr const char* kConditionNames[AssaultLevels::totalCount] = {
    "Head shots",      "Health left",   "Barrels blown up",     "Kills",
    "Grenade kills",   "Shots at most", "Sniper kills",         "Secret crate found",
    "Helicopter down", "Accuracy",      "Complete the mission", "In time"};
// The button columns stand at x -115 and 115 and the rows at y -210 and -300, so this size leaves
// gaps of 20 across and 26 down.
constexpr Vector2 kRowButton{210.0f, 64.0f};
const Color kGo(0.2f, 0.45f, 0.25f, 1.0f);
const Color kOffer(0.55f, 0.42f, 0.1f, 1.0f);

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

GameObject& Bar(GameObject& panel, const char* name, Vector2 offset) {
    GameObject& bar = Panel(panel, name, PanelBuild::kOfferTint, true);
    auto& rect = *bar.GetComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the bar's real size and the offset runs from
    // the panel's centre to the bar's centre. With the anchors apart, the size would be added to
    // the parent's.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {700.0f, 90.0f};
    rect.anchoredPosition = offset;
    return bar;
}

void ObjectiveRows(GameManager& manager, GameObject& panel) {
    // The three lists run in step, entry i belonging to condition i. Clearing them first keeps
    // that true when the screen is built again, since new rows would otherwise follow the old
    // ones.
    manager.ObjectivesContainer.clear();
    manager.ObjectivesTexts.clear();
    manager.ObjectivesStatToggles.clear();
    GameObject& rows = Rows(panel, 110.0f, 40.0f);
    for (int condition = 0; condition < AssaultLevels::totalCount; ++condition) {
        const std::string name = "ObjectiveRow" + std::to_string(condition);
        // The row's own height stays 0 because the RowStack on the holder places the rows that are
        // shown.
        Text& row = Label(rows, name.c_str(), kConditionNames[condition], 28, {-100.0f, 0.0f}, 36.0f);
        // The reward and the marks are children of the row, so hiding it here hides them too.
        row.gameObject().SetActive(false);
        Text& reward = Label(row.gameObject(), "Reward", "0", 28, {320.0f, 0.0f}, 36.0f);
        // Met and Unmet share one spot under this holder and both start active, so one of them has
        // to be hidden when the row is filled in.
        GameObject& marks = GameObject::Create("Marks");
        marks.transform().SetParent(&row.gameObject().transform(), false);
        marks.AddComponent<RectTransform>();
        Label(marks, "Met", "+", 30, {-420.0f, 0.0f}, 36.0f);
        Label(marks, "Unmet", "-", 30, {-420.0f, 0.0f}, 36.0f);
        manager.ObjectivesContainer.emplace_back(&row.gameObject());
        manager.ObjectivesTexts.emplace_back(&reward);
        manager.ObjectivesStatToggles.emplace_back(&marks);
    }
    panel.AddComponent<RowsHolder>().rows = &rows;
    // The pause panel borrows the same rows instead of having its own set. This works only when
    // the pause panel was built first and carries a RowsHolder; otherwise the link is skipped
    // without a message.
    if (auto* pause =
            manager.hud.levelPausePanel ? manager.hud.levelPausePanel->GetComponent<RowsHolder>() : nullptr)
        pause->rows = &rows;
}

void Stars(GameManager& manager, GameObject& panel) {
    for (std::size_t i = 0; i < manager.objectivesGoldStars.size(); ++i) {
        const std::string name = "GoldStar" + std::to_string(i);
        // Stars stand 80 apart from -80 on, so indexes 0, 1 and 2 land at -80, 0 and 80. Each
        // starts hidden, and its slot in the manager's list is overwritten.
        Text& star = Label(panel, name.c_str(), "*", 60, {-80.0f + 80.0f * float(i), 215.0f}, 60.0f);
        star.gameObject().SetActive(false);
        manager.objectivesGoldStars[i] = &star.gameObject();
    }
    manager.objectivesPerfectStars =
        &Label(panel, "PerfectStars", "PERFECT", 36, {0.0f, 165.0f}).gameObject();
    manager.objectivesPerfectStars->SetActive(false);
}

void Offers(GameManager& manager, GameObject& panel) {
    Ref<GameManager> self = &manager;
    GameObject& bar = Bar(panel, "MultipleReward", {0.0f, -60.0f});
    // The common bar height of 90 is too low for a needle bar with a row of buttons under it.
    bar.GetComponent<RectTransform>()->sizeDelta = {700.0f, 150.0f};
    // The reward bar: a needle over the multiple zones, its claim between the doubling and the refusal.
    LevelRoadWidgets::BuildBar(bar);
    Button(bar, "DoubleRewardWatchButton", "DOUBLE IT", {-235.0f, -45.0f},
           Call(manager, &GameManager::_DoubleRewardButton), {200.0f, 56.0f}, kOffer);
    Button(
        bar, "DoubleRewardNoThanksButton", "NO THANKS", {235.0f, -45.0f},
        [self] {
            // The field is read when the button is pressed, so it does not matter that it is
            // filled only after the button is built.
            if (GameManager* m = self.get()) m->MultipleReward->SetActive(false);
        },
        {200.0f, 56.0f}, PanelBuild::kDimButton);
    manager.MultipleReward = &bar;
    LevelRoadWidgets::BuildRoad(panel);
    // Both free-secret buttons share this handler. It looks up the manager and the hook at each
    // press, so a hook set after the screen is built still works, and with none set the press does
    // nothing.
    auto freeSecret = [self] {
        if (GameManager* m = self.get(); m && HudHooks::freeSecret) HudHooks::freeSecret(*m);
    };
    manager.hud.freeSecretVideoButton = &Button(panel, "FreeSecretVideoButton", "FREE SP", {-490.0f, -70.0f},
                                                freeSecret, {200.0f, 64.0f}, kOffer);
    manager.hud.freeSecretVideoButton1 = &Button(panel, "FreeSecretVideoButton1", "FREE SP", {490.0f, -70.0f},
                                                 freeSecret, {200.0f, 64.0f}, kOffer);
}

// Restart and Home over one of Loadout / try the new gun / try the new mode and Next, in the middle of
// the bottom: the large banner takes a bottom corner.
void ButtonRow(GameManager& manager, GameObject& panel) {
    GameObject& row = GameObject::Create("CompleteButtons");
    row.transform().SetParent(&panel.transform(), false);
    row.AddComponent<RectTransform>().Stretch();
    manager.hud.completeButotns = &row;
    manager.hud.homebutton_complete =
        &Button(row, "LevelCompleteHomeButton", "HOME", {115.0f, -210.0f},
                Call(manager, &GameManager::_HomeButton), kRowButton, PanelBuild::kDimButton);
    // Offered by the scoring when an objective was missed.
    manager.restartButton =
        &Button(row, "LevelCompleteRestartButton", "RESTART", {-115.0f, -210.0f},
                Call(manager, &GameManager::RestartPressed), kRowButton, PanelBuild::kDimButton);
    manager.restartButton->SetActive(false);
    // Loadout, new gun and new mode share one place, so at most one of them may be active;
    // ShowCompleteButtons keeps to that when it chooses.
    manager.hud.loadoutButton =
        &Button(row, "LevelCompleteLoadoutButton", "LOADOUT", {-115.0f, -300.0f},
                Call(manager, &GameManager::_LoadOutButton), kRowButton, PanelBuild::kDimButton);
    manager.hud.tryNewWeaponButton =
        &Button(row, "TryNewWeaponButton", "TRY NEW GUN", {-115.0f, -300.0f},
                Call(manager, &GameManager::_PurchaseWeaponButton), kRowButton, kOffer);
    manager.hud.tryNewModeButton =
        &Button(row, "TryNewModeButton", "TRY NEW MODE", {-115.0f, -300.0f},
                Call(manager, &GameManager::SniperContinueButton), kRowButton, kOffer);
    // All three start hidden, leaving the place empty until the pop-up choice is known.
    for (const Ref<GameObject>* hidden :
         {&manager.hud.loadoutButton, &manager.hud.tryNewWeaponButton, &manager.hud.tryNewModeButton})
        (*hidden)->SetActive(false);
    manager.hud.nextButton = &Button(row, "LevelCompleteNextButton", "NEXT", {115.0f, -300.0f},
                                     Call(manager, &GameManager::NextLevelPressed), kRowButton, kGo);
}

// Over the complete panel: the gun or mode the player has newly reached, closed before moving on.
void Popup(GameManager& manager, GameObject& panel) {
    GameObject& shade = Panel(panel, "ModePopupPanel", Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject& card =
        PanelParts::Box(shade, "Card", PanelBuild::kOfferTint, {720.0f, 320.0f}, {0.0f, 20.0f});
    Label(card, "Title", "GOOD NEWS", 40, {0.0f, 100.0f});
    // The caption starts empty because ShowCompletePopups writes it when it knows which pop-up is
    // due.
    manager.hud.modePopupText = &Label(card, "Caption", "", 34, {0.0f, 20.0f});
    Ref<GameManager> self = &manager;
    Button(card, "PopupCloseButton", "OK", {0.0f, -100.0f}, [self] {
        GameManager* m = self.get();
        if (!m) return;
        // The panel is hidden before the manager's own closing step, so that step already finds it
        // closed.
        if (m->hud.modePopupPanel) m->hud.modePopupPanel->SetActive(false);
        m->_ClosePopup();
    });
    manager.hud.modePopupPanel = &shade;
    // This runs after ButtonRow has stored the try buttons, which the menu's pop-up labels when it
    // shows.
    CompletePopups::WireMenuPopup(manager, shade);
}
}  // namespace

// The order of the builders matters. ObjectiveRows looks for the pause panel, so that one must
// exist by now, and Popup comes last so that its shade lies over what the others added. The
// mission label is a separate panel on the canvas and can show without the results.
void PanelBuild::Complete(GameManager& manager, GameObject& canvas) {
    manager.levelCompleteLabel = &Panel(canvas, "LevelCompleteLabel", Color(0.0f, 0.0f, 0.0f, 0.4f));
    Label(*manager.levelCompleteLabel, "Title", "MISSION COMPLETE", 64);
    GameObject& panel = Panel(canvas, "LevelCompletePanel", kWinTint);
    Label(panel, "Title", "LEVEL COMPLETE", 56, {0.0f, 280.0f});
    ObjectiveRows(manager, panel);
    Stars(manager, panel);
    Offers(manager, panel);
    ButtonRow(manager, panel);
    Popup(manager, panel);
    manager.levelCompletePanel = &panel;
}

// The loading screen and the fail panel are separate children of the canvas, so either can show
// without the other. The revive offer belongs to the fail panel and hides with it.
void PanelBuild::Fail(GameManager& manager, GameObject& canvas) {
    Ref<GameManager> self = &manager;
    GameObject& loading = Panel(canvas, "LevelFailLoadingScreen", Color(0.0f, 0.0f, 0.0f, 1.0f));
    Label(loading, "LoadingText", "LOADING...", 40);
    manager.levelFailPanel_LoadingScreen = &loading;
    GameObject& panel = Panel(canvas, "LevelFailPanel", kLossTint);
    Label(panel, "Title", "MISSION FAILED", 56, {0.0f, 160.0f});
    // Index 2 picks the fail panel's pair; 0 and 1 belong to the pause and settings panels.
    LikePair(manager, panel, 2, {450.0f, 290.0f});
    Button(panel, "LevelFailedHomeButton", "HOME", {-140.0f, -70.0f},
           Call(manager, &GameManager::_HomeButton), {240.0f, 70.0f}, PanelBuild::kDimButton);
    Button(panel, "LevelFailedRestartButton", "RESTART", {140.0f, -70.0f},
           Call(manager, &GameManager::RestartPressed), {240.0f, 70.0f}, PanelBuild::kDimButton);
    // Centred at 50 and 90 high, the bar fills 5 to 95, between the title at 160 and the Home and
    // Restart buttons at -70.
    GameObject& revive = Bar(panel, "RevivePanel", {0.0f, 50.0f});
    Button(revive, "ReviveWatchButton", "REVIVE", {-170.0f, 0.0f},
           Call(manager, &GameManager::_FreeRetryButton));
    Button(revive, "ReviveNoThanksButton", "NO THANKS", {170.0f, 0.0f}, [self] {
        // Refusing only takes the offer away; the fail panel stays with Home and Restart.
        if (GameManager* m = self.get()) m->revivePanel->SetActive(false);
    });
    manager.revivePanel = &revive;
    manager.levelFailPanel = &panel;
}
