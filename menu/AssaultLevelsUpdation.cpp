/*
 * Fills a fixed set of level cards with one page of level numbers and turns the pages. Enabling
 * the window schedules Firstlook, which reads the stored level and lets FirstPage choose the page
 * that holds it. From then on lastVal, the highest number on the page, is the paging state: Next
 * and Previous shift it, rewrite the cards through ShowCard and end in PageChange, which replays
 * the cards' appearance. The delayed steps are invoked by name, so they must be listed in
 * Messages.
 */
#include "menu/AssaultLevelsUpdation.h"

#include <algorithm>
#include <string>

#include "foundation/AudioManager.h"
#include "menu/CardChildren.h"
#include "menu/LevelSelectionNew.h"
#include "menu/ModeProgress.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

Ref<AssaultLevelsUpdation> AssaultLevelsUpdation::instance;

namespace {
// The comma operator yields true whatever Register returns, so the registration runs as part of
// initialising this constant, which nothing reads.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AssaultLevelsUpdation", [] { AssaultLevelsUpdation::instance = nullptr; }), true);

constexpr float kAppearSeconds = 0.2f;

void Click() {
    if (AudioManager::instance) AudioManager::instance->NormalClick();
}

void ShowButton(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

const MessageTable& AssaultLevelsUpdation::Messages() const {
    // Built once, on the first call, on top of the base class's table so that inherited messages
    // still resolve.
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("Firstlook", &AssaultLevelsUpdation::Firstlook),
         MessageEntry::Of("EnableButtons", &AssaultLevelsUpdation::EnableButtons),
         MessageEntry::Of("DisableCurrentLevel", &AssaultLevelsUpdation::DisableCurrentLevel)});
    return table;
}

int AssaultLevelsUpdation::CardsPerPage() const {
    // Entry 0 is not a card, so 11 entries give 10 cards, while 0 or 1 entries give 0 and not -1.
    return levelButtons.size() < 2 ? 0 : static_cast<int>(levelButtons.size()) - 1;
}

int AssaultLevelsUpdation::Cap() const {
    return ModeProgress::Of(LevelSelectionNew::modeSelection).cap;
}

void AssaultLevelsUpdation::Start() {
    instance = this;
}

void AssaultLevelsUpdation::OnEnable() {
    Invoke("Firstlook", kFirstLookDelay);
}

void AssaultLevelsUpdation::OnDisable() {
    // Lets the next opening clear its own first-page highlight again. Pending calls are cancelled
    // so that none runs on a closed window.
    firstTime = 0;
    CancelInvoke("Firstlook");
    CancelInvoke("EnableButtons");
    CancelInvoke("DisableCurrentLevel");
}

void AssaultLevelsUpdation::Firstlook() {
    // For an unknown mode currentVal keeps its earlier value.
    if (ModeProgress::Known(LevelSelectionNew::modeSelection))
        currentVal = PlayerPrefs::GetInt(ModeProgress::Of(LevelSelectionNew::modeSelection).currentLevel);
    FirstPage();
    PageButtons();
}

void AssaultLevelsUpdation::FirstPage() {
    const int perPage = CardsPerPage();
    if (perPage == 0) return;
    const int cap = Cap();
    // A current level below 1 (never written) opens on the first page.
    const int current = std::max(currentVal, 1);
    // Rounds up to a full page: with 10 cards and level 23, (23 + 9) / 10 * 10 gives 30, so the
    // page is 21 to 30. At a cap of 45, level 45 ends the page itself, giving 36 to 45.
    maxrange = current < cap ? std::max(perPage, (current + perPage - 1) / perPage * perPage) : current;
    minrange = maxrange - perPage + 1;
    firstPageCard = 0;
    for (int card = 1; card <= perPage; ++card) {
        const int number = minrange + card - 1;
        ShowCard(card, number);
        // With currentVal 0 no card matches, so none is highlighted and firstPageCard stays 0.
        const bool isCurrent = currentVal >= cap ? card == perPage : number == currentVal;
        if (isCurrent) firstPageCard = card;
        if (levelButtons[static_cast<std::size_t>(card)])
            CardChildren::Show(*levelButtons[static_cast<std::size_t>(card)], kHighlight, isCurrent);
    }
    lastVal = maxrange;
}

// With currentVal 7, card number 5 is completed, 7 is open with neither mark, and 8 is locked. The
// card index is not checked against levelButtons, so callers must keep it within 1 to
// CardsPerPage.
void AssaultLevelsUpdation::ShowCard(int card, int number) {
    const auto index = static_cast<std::size_t>(card);
    const bool locked = number > currentVal;
    if (const Ref<GameObject>& object = levelButtons[index]) {
        if (Text* text = CardChildren::Number(*object)) text->SetText(std::to_string(number));
        CardChildren::Show(*object, kLock, locked);
        CardChildren::Show(*object, kCompleted, !locked && number != currentVal);
    }
    if (index < levelsBar.size() && levelsBar[index]) levelsBar[index]->SetActive(!locked);
}

void AssaultLevelsUpdation::Next() {
    Click();
    const int perPage = CardsPerPage();
    if (perPage == 0 || lastVal >= Cap()) return;
    for (int card = 1; card <= perPage; ++card)
        ShowCard(card, lastVal + card);
    lastVal += perPage;
    PageChange();
}

void AssaultLevelsUpdation::Previous() {
    Click();
    const int perPage = CardsPerPage();
    if (perPage == 0) return;
    if (lastVal > perPage) {
        // A page never starts below level 1, even after a last page that ended at the cap.
        lastVal = std::max(lastVal - perPage, perPage);
        for (int card = 1; card <= perPage; ++card)
            ShowCard(card, lastVal - perPage + card);
    }
    PageChange();
}

void AssaultLevelsUpdation::PageChange() {
    LevelSelectionNew* shown = screen ? screen.get() : LevelSelectionNew::Instance.get();
    if (shown && shown->playButton) shown->playButton->interactable = true;
    // Cards shrink to nothing at once and grow back in EnableButtons, which hides the change of
    // numbers.
    for (std::size_t card = 1; card < levelButtons.size(); ++card)
        if (levelButtons[card]) levelButtons[card]->transform().SetLocalScale(Vector3::zero);
    Invoke("EnableButtons", kAppearDelay);
    Invoke("DisableCurrentLevel", kHighlightsOffDelay);
    DisableCurrentLevelFirst();
    PageButtons();
}

void AssaultLevelsUpdation::EnableButtons() {
    for (std::size_t card = 1; card < levelButtons.size(); ++card) {
        GameObject* object = levelButtons[card].get();
        if (!object) continue;
        // Zeroed again so that growth starts from nothing even if an earlier page turn's tween has
        // already enlarged the card.
        object->transform().SetLocalScale(Vector3::zero);
        Tweens::Scale(object->transform(), Vector3::one, kAppearSeconds);
        CardChildren::Show(*object, kHighlight, false);
    }
}

void AssaultLevelsUpdation::DisableCurrentLevel() {
    HighlightsOff();
}

void AssaultLevelsUpdation::HighlightsOff() {
    for (std::size_t card = 1; card < levelButtons.size(); ++card)
        if (levelButtons[card]) CardChildren::Show(*levelButtons[card], kHighlight, false);
}

void AssaultLevelsUpdation::DisableCurrentLevelFirst() {
    // Runs once per opening, at the first page change; later ones rely on the delayed calls.
    if (firstTime == 1) return;
    firstTime = 1;
    const auto card = static_cast<std::size_t>(firstPageCard);
    if (card >= 1 && card < levelButtons.size() && levelButtons[card])
        CardChildren::Show(*levelButtons[card], kHighlight, false);
}

// Next stops at the mode's last level, Previous at the first page.
void AssaultLevelsUpdation::PageButtons() {
    const int perPage = CardsPerPage();
    if (perPage == 0) return;
    ShowButton(NextBtn, lastVal < Cap());
    ShowButton(PreviousBtn, lastVal >= Cap() || lastVal != perPage);
}
