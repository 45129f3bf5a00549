#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class LevelSelectionNew;

/// The pager of one level list window: P cards show P consecutive level numbers, locked above the
/// mode's current level, completed below it, the current one highlighted; Next and Previous turn pages
/// within the mode's levels.
class AssaultLevelsUpdation : public Behaviour {
public:
    /// The pager that started last.
    static Ref<AssaultLevelsUpdation> instance;
    /// Entry 0 is not a card; entries 1 to P are the cards of a page.
    std::vector<Ref<GameObject>> levelButtons;
    /// The progress-line piece of each card, parallel to `levelButtons`.
    std::vector<Ref<GameObject>> levelsBar;
    int lastVal = 0;
    int currentVal = 0;
    int maxrange = 0;
    int minrange = 0;
    Ref<Button> NextBtn, PreviousBtn;
    int firstTime = 0;
    /// The screen whose Play button a page change makes usable (the last enabled screen when empty).
    Ref<LevelSelectionNew> screen;

    /// A card's children by position.
    static constexpr int kLock = 0;
    static constexpr int kCompleted = 1;
    static constexpr int kHighlight = 2;
    static constexpr int kNumber = 3;
    /// Seconds from enabling to the first page, and the page change's two steps.
    static constexpr float kFirstLookDelay = 0.05f;
    static constexpr float kAppearDelay = 0.005f;
    static constexpr float kHighlightsOffDelay = 0.15f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    void Next();
    void Previous();
    void DisableCurrentLevelFirst();
    /// Cards per page (0 when the pager has no card).
    int CardsPerPage() const;

    void Firstlook();
    void EnableButtons();
    void DisableCurrentLevel();

private:
    /// The level number `currentVal` showed on when the window opened, for its first-page highlight.
    int firstPageCard = 0;

    void FirstPage();
    void ShowCard(int card, int number);
    void PageChange();
    void PageButtons();
    void HighlightsOff();
    int Cap() const;
};
