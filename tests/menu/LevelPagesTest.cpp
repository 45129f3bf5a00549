#include <string>
#include <vector>

#include "menu/AssaultLevelsUpdation.h"
#include "menu/CardChildren.h"
#include "tests/menu/MenuTestWorld.h"

namespace {
using Mode = LevelSelectionNew::modeType;

// The level lists page ten cards at a time.
class LevelPagesTest : public MenuTestWorld {
protected:
    AssaultLevelsUpdation* pager = nullptr;

    void SetUp() override { FreshInstall(); }
    /// Opens the mode's list with `next` as its next level.
    void Open(const char* card, const char* window, const char* nextKey, int next) {
        PlayerPrefs::SetInt(nextKey, next);
        OpenModes();
        OpenList(card);
        pager = world.Find(window)->GetComponent<AssaultLevelsUpdation>();
        ASSERT_EQ(pager->CardsPerPage(), 10);
    }
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (std::size_t card = 1; card < pager->levelButtons.size(); ++card)
            numbers.push_back(std::stoi(CardChildren::Number(*pager->levelButtons[card])->text()));
        return numbers;
    }
    static std::vector<int> Run(int first, int count = 10) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(first + i);
        return numbers;
    }
    bool Highlighted(int card) const {
        return CardChildren::Child(*pager->levelButtons[card], 2)->activeSelf();
    }
    bool Locked(int card) const { return CardChildren::Child(*pager->levelButtons[card], 0)->activeSelf(); }
    bool NextShown() const { return pager->NextBtn->gameObject().activeSelf(); }
    bool PreviousShown() const { return pager->PreviousBtn->gameObject().activeSelf(); }
    void Page(bool forward) {
        if (forward)
            pager->Next();
        else
            pager->Previous();
        world.RunFor(0.3);
    }
};

// The first page is the one holding the current level, highlighted where it stands; a current level
// at a page's end sits on its last card.
TEST_F(LevelPagesTest, TheFirstPageHoldsTheCurrentLevelHighlighted) {
    struct Case {
        int current;
        int highlightedCard;
    };
    for (const Case c : {Case{13, 3}, Case{20, 10}, Case{1, 1}}) {
        SCOPED_TRACE("current level " + std::to_string(c.current));
        world.Kill();
        FreshInstall();
        for (int n = 1; n < c.current; ++n)
            PlayerPrefs::SetInt("levelUnlocked-" + std::to_string(n), 1);
        Open("AssaultModeCard", "AssaultLevels", "nextLevel", c.current);
        const int first = (c.current - 1) / 10 * 10 + 1;
        EXPECT_EQ(Numbers(), Run(first));
        for (int card = 1; card <= 10; ++card) {
            EXPECT_EQ(Highlighted(card), card == c.highlightedCard) << "card " << card;
            EXPECT_EQ(Locked(card), first + card - 1 > c.current) << "card " << card;
        }
        EXPECT_TRUE(NextShown());
        EXPECT_EQ(PreviousShown(), first != 1);
    }
}

// Pages turn by ten and stop at the first page; the cards beyond the current level stay locked.
TEST_F(LevelPagesTest, PagesTurnByTenAndStopAtTheFirst) {
    Open("AssaultModeCard", "AssaultLevels", "nextLevel", 13);
    Page(true);
    EXPECT_EQ(Numbers(), Run(21));
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(PlayUsable()) << "a page change leaves Play usable";
    Page(false);
    Page(false);
    EXPECT_EQ(Numbers(), Run(1));
    EXPECT_FALSE(PreviousShown());
    EXPECT_FALSE(Locked(10));
    Page(false);
    EXPECT_EQ(Numbers(), Run(1)) << "nothing before the first page";
    for (int card = 1; card <= 10; ++card)
        EXPECT_EQ(pager->levelButtons[card]->transform().localScale(), Vector3::one)
            << "every card appeared again";
}

// A mode with ten levels has one page: Next is off on it.
TEST_F(LevelPagesTest, TheCoverModesOnlyPageHasNoNext) {
    PlayerPrefs::SetInt("Mode5", 1);
    Open("CoverStrikeModeCard", "CoverStrikeLevels", "CoverStrikeNextLevel", 4);
    EXPECT_EQ(Numbers(), Run(1));
    EXPECT_FALSE(NextShown());
    Page(true);
    EXPECT_EQ(Numbers(), Run(1));
}

// Sixteen Sniper levels: the second page's spare cards are locked and Next is off there; a player at
// the last level sees 7 to 16, and the page before that starts at level 1, never below it.
TEST_F(LevelPagesTest, TheLastSniperPageEndsTheListAndThePageBeforeStartsAtOne) {
    PlayerPrefs::SetInt("Mode1", 1);
    PlayerPrefs::SetInt("HasSeenSniper", 1);
    Open("SniperModeCard", "SniperLevels", "sniperNextLevel", 12);
    EXPECT_EQ(Numbers(), Run(11));
    EXPECT_TRUE(Locked(7)) << "level 17 does not exist";
    EXPECT_FALSE(NextShown()) << "no page beyond the last level";

    world.Kill();
    FreshInstall();
    PlayerPrefs::SetInt("Mode1", 1);
    PlayerPrefs::SetInt("HasSeenSniper", 1);
    Open("SniperModeCard", "SniperLevels", "sniperNextLevel", 16);
    EXPECT_EQ(Numbers(), Run(7));
    EXPECT_TRUE(Highlighted(10));
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(PreviousShown());
    Page(false);
    EXPECT_EQ(Numbers(), Run(1));
}
}  // namespace
