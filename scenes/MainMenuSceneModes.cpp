// The mode carousel of the main menu: the campaign's mode and level screen and the bot matches' beside
// it, each with its mode cards, the level list window of each mode, and the unlock pop-up.
#include <string>
#include <vector>

#include "menu/AssaultLevelsUpdation.h"
#include "menu/LevelOnClick.h"
#include "menu/LevelSelectionNew.h"
#include "menu/LevelSelectionSizeToggle.h"
#include "menu/MainMenuManager.h"
#include "menu/Mode.h"
#include "menu/ModeUnlock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MainMenuWidgets.h"

namespace {
namespace Ui = MainMenuWidgets;
using Modes = LevelSelectionNew::modeType;

// One row feeds both places where a mode shows up: its card on the first panel and its block on
// the details panel. `windowName` also serves as the stem of other object names, so "SniperLevels"
// leads to "SniperLevelsHeading", "SniperLevelsHighlight" and "SniperLevelsLock". The strings are
// plain pointers that the row does not own; the tables below fill them with literals.
struct ModeCard {
    int mode;
    const char* title;
    const char* cardName;
    const char* windowName;
    Color colour;
};

// Ten cards in five columns make two rows. The window is 340 high, so its lower edge lies at -170
// from its centre; an eleventh card would start a third row at 72 - 320 = -248 and be cut off by
// the mask.
constexpr int kCardsPerPage = 10;
constexpr int kCardColumns = 5;
const Color kButtonColour(0.18f, 0.26f, 0.22f, 1.0f);
const Color kPlayColour(0.85f, 0.45f, 0.1f, 1.0f);
const Color kLockShade(0.0f, 0.0f, 0.0f, 0.72f);

// Row order is the order on screen from left to right, as BuildScreen places cards by index.
const std::vector<ModeCard> kCampaignCards = {
    {Modes::ASSAULT, "ASSAULT", "AssaultModeCard", "AssaultLevels", Color(0.55f, 0.2f, 0.15f, 1.0f)},
    {Modes::SNIPER, "SNIPER", "SniperModeCard", "SniperLevels", Color(0.2f, 0.35f, 0.55f, 1.0f)},
    {Modes::COVERSTRIKE, "RIZIZ IRAZOD", "CoverStrikeModeCard", "CoverStrikeLevels",
     Color(0.45f, 0.4f, 0.15f, 1.0f)},
};
// These are the modes whose details also get a device error label. BR has no case of its own in
// the two assigning functions below but takes their default branch.
const std::vector<ModeCard> kBotMatchCards = {
    {Modes::MULTIPLAYER, "TDM", "TDMModeCard", "TDMLevels", Color(0.25f, 0.45f, 0.3f, 1.0f)},
    {Modes::FREEFORALL, "FFA", "FFAModeCard", "FFALevels", Color(0.45f, 0.25f, 0.45f, 1.0f)},
    {Modes::BR, "BR", "BRModeCard", "BRLevels", Color(0.5f, 0.3f, 0.2f, 1.0f)},
};
// Prices and rewarded ads of the lockable modes.
const std::vector<Mode> kModePrices = {
    {Modes::SNIPER, 0, 300, 2}, {Modes::MULTIPLAYER, 0, 500, 3},  {Modes::FREEFORALL, 3000, 0, 3},
    {Modes::BR, 0, 800, 4},     {Modes::COVERSTRIKE, 2000, 0, 3},
};

// Turns a mode value into an index for the screen's lists. It expects a mode from the card tables;
// a negative value would wrap to a huge index.
std::size_t Slot(int mode) {
    return static_cast<std::size_t>(mode);
}

// The mode card's progress text and bar, by the screen's field of the mode.
void AssignProgress(LevelSelectionNew& screen, int mode, Text& text, Image& bar) {
    // The default branch stands for BR. A further mode added to the tables without a case here
    // would overwrite BR's text and bar, leaving BR's own card without updates.
    switch (mode) {
        case Modes::ASSAULT:
            screen.assaultratioText = &text;
            screen.assaultfillImage = &bar;
            break;
        case Modes::SNIPER:
            screen.sniperratioText = &text;
            screen.sniperfillImage = &bar;
            break;
        case Modes::COVERSTRIKE:
            screen.csratioText = &text;
            screen.csfillImage = &bar;
            break;
        case Modes::MULTIPLAYER:
            screen.TDMratioText = &text;
            screen.TDMfillImage = &bar;
            break;
        case Modes::FREEFORALL:
            screen.FFAratioText = &text;
            screen.FFAfillImage = &bar;
            break;
        default:
            screen.BRratioText = &text;
            screen.BRfillImage = &bar;
            break;
    }
}

// Returns the address of the field, so the caller can both test for a lock and fill it in. Null
// means the mode has no lock picture, which is the answer for ASSAULT; the caller then builds
// none.
Ref<GameObject>* LockImageField(LevelSelectionNew& screen, int mode) {
    switch (mode) {
        case Modes::SNIPER:
            return &screen.sniperLockImage;
        case Modes::COVERSTRIKE:
            return &screen.csLockImage;
        case Modes::MULTIPLAYER:
            return &screen.tdmLockImage;
        case Modes::FREEFORALL:
            return &screen.ffaLockImage;
        case Modes::BR:
            return &screen.brLockImage;
        default:
            return nullptr;
    }
}

// The gate's lock over the list, the device error and the try-once note of a mode.
void AssignGatePieces(LevelSelectionNew& screen, int mode, GameObject& lock, GameObject* error,
                      GameObject& tryOnce) {
    // `error` is read in the bot match branches alone, where BuildModeDetails has made a label; in
    // the campaign modes it arrives as null. ASSAULT takes just the lock, so its try-once label
    // stays hidden as built.
    switch (mode) {
        case Modes::ASSAULT:
            screen.assaultLock = &lock;
            break;
        case Modes::SNIPER:
            screen.sniperLock = &lock;
            screen.SniperTryOnceText = &tryOnce;
            break;
        case Modes::COVERSTRIKE:
            screen.coverStrikeLock = &lock;
            screen.CSTryOnceText = &tryOnce;
            break;
        case Modes::MULTIPLAYER:
            screen.multiplayerLock = &lock;
            screen.multiplayerSpecsError = error;
            screen.TDMTryOnceText = &tryOnce;
            break;
        case Modes::FREEFORALL:
            screen.FFALock = &lock;
            screen.FFASpecsError = error;
            screen.FFTryOnceText = &tryOnce;
            break;
        default:
            screen.BRLock = &lock;
            screen.BRSpecsError = error;
            screen.BRTryOnceText = &tryOnce;
            break;
    }
}

// Builds a card as one large button and hangs the picture, progress and lock on it as children.
// The text and bar start empty and at zero; the screen reaches them later through the fields that
// AssignProgress sets.
void BuildModeCard(GameObject& panel, LevelSelectionNew& screen, const ModeCard& card, float x) {
    Ref<LevelSelectionNew> self = &screen;
    const int mode = card.mode;
    // The handler runs long after this function has returned, so it holds the mode number and a
    // Ref to the screen by value instead of reaching back to `card` or `screen`.
    Button& button =
        Ui::Press(panel, card.cardName, "", {330.0f, 450.0f}, {x, -30.0f}, card.colour, [self, mode] {
            if (!self) return;
            // A pop-up left from another locked mode gives way, so the new one shows this mode's price.
            if (self->unlockModePopup) self->unlockModePopup->SetActive(false);
            self->ModeChanged(mode);
        });
    GameObject& object = button.gameObject();
    Ui::Label(object, "Name", card.title, 40, {320.0f, 60.0f}, {0.0f, 180.0f});
    // The picture is the card's colour made half as bright again: ASSAULT's red goes from 0.55 to
    // 0.825. The tables' strongest channel is 0.55, so the result stays below 1; a channel above
    // about 0.66 would pass it. The picture takes no touches, so a press on it counts for the
    // card.
    Ui::Block(object, "Picture",
              Color(card.colour.r * 1.5f, card.colour.g * 1.5f, card.colour.b * 1.5f, 1.0f), {240.0f, 170.0f},
              {0.0f, 40.0f})
        .GetComponent<Image>()
        ->raycastTarget = false;
    Text& ratio = Ui::Label(object, "Progress", "", 30, {300.0f, 44.0f}, {0.0f, -100.0f});
    Image& bar =
        Ui::Bar(object, "ProgressBar", {250.0f, 20.0f}, {0.0f, -140.0f}, Color(0.3f, 0.85f, 0.35f, 1.0f));
    AssignProgress(screen, mode, ratio, bar);
    if (Ref<GameObject>* field = LockImageField(screen, mode)) {
        // Added last, so it lies over the picture and the progress. A Shade catches no touches, so
        // a locked card can still be pressed and ModeChanged still hears of it.
        GameObject& lock = Ui::Shade(object, "LockImage", kLockShade, false);
        Ui::Label(lock, "Text", "LOCKED", 44, {300.0f, 60.0f}, {0.0f, 40.0f}, Color(1.0f, 0.8f, 0.3f, 1.0f));
        *field = &lock;
    }
}

// One level card: 0 lock, 1 completed mark, 2 highlight, 3 number.
GameObject& BuildLevelCard(GameObject& content, int position, Vector2 at, const Color& colour) {
    // Positions count from 1, so the names run from "LevelCard1" to "LevelCard10" and repeat in
    // the window of each mode. Look them up below their own window.
    const std::string name = "LevelCard" + std::to_string(position);
    GameObject& card = Ui::Block(content, name.c_str(), colour, {170.0f, 120.0f}, at);
    // The button is put on by hand because Ui::Press would add a "Caption" child first, which
    // would push the lock from child 0 to child 1 and shift the other three as well.
    card.AddComponent<Button>().targetGraphic = card.GetComponent<Image>();
    // The lock starts visible while the mark and the highlight start hidden, so a card looks
    // locked until something updates it.
    GameObject& lock = Ui::Shade(card, "Lock", kLockShade);
    Ui::Label(lock, "Text", "LOCKED", 18, {160.0f, 30.0f}, {0.0f, -38.0f}, Color(1.0f, 0.8f, 0.3f, 1.0f));
    Ui::Label(card, "Completed", "\u2713", 30, {40.0f, 40.0f}, {62.0f, 38.0f}, Color(0.4f, 1.0f, 0.45f, 1.0f))
        .gameObject()
        .SetActive(false);
    Ui::Shade(card, "Highlight", Color(1.0f, 0.85f, 0.2f, 0.45f), false);
    // This is the place on the page, from 1 to 10, and serves as the first text of the label.
    Ui::Label(card, "Number", std::to_string(position), 48, {160.0f, 70.0f}, {0.0f, 6.0f});
    return card;
}

// The progress-line piece under a card.
GameObject& BuildLevelLine(GameObject& content, int position, Vector2 at) {
    // A card is 120 high, so its lower edge is 60 below its centre. The line's centre sits 70
    // below and the line is 8 high, which leaves a gap of 6 between them.
    GameObject& line = Ui::Block(content, ("Line" + std::to_string(position)).c_str(),
                                 Color(0.3f, 0.85f, 0.35f, 1.0f), {170.0f, 8.0f}, {at.x, at.y - 70.0f});
    line.GetComponent<Image>()->raycastTarget = false;
    return line;
}

// Maps a position counted from 1 to an offset from the window's centre, filling a row before
// starting the next. Position 1 gives (-400, 72); position 7 gives column 1, row 1 and so (-200,
// -88); position 10 gives (400, -88). Position 0 is not valid, as the remainder would be -1.
Vector2 CardPlace(int position) {
    const int column = (position - 1) % kCardColumns;
    const int row = (position - 1) / kCardColumns;
    // Steps of 200 and 160 leave 30 between neighbouring cards and 40 between rows, enough for the
    // progress line. The lowest line ends at -88 - 74 = -162, just inside the window's edge at
    // -170.
    return {-400.0f + 200.0f * static_cast<float>(column), 72.0f - 160.0f * static_cast<float>(row)};
}

// Builds a mode's list window with two components side by side on it: the toggle, which is
// returned for the screen's list of windows, and the pager, which holds the cards and lines that
// the arrows turn over. The same ten cards serve whatever page is shown.
LevelSelectionSizeToggle& BuildLevelWindow(GameObject& details, LevelSelectionNew& screen,
                                           const ModeCard& mode) {
    GameObject& window = Ui::Block(details, mode.windowName, Color(0.06f, 0.07f, 0.08f, 0.95f),
                                   {1160.0f, 340.0f}, {0.0f, 10.0f});
    window.AddComponent<RectMask>();
    window.SetActive(false);
    auto& toggle = window.AddComponent<LevelSelectionSizeToggle>();
    auto& pager = window.AddComponent<AssaultLevelsUpdation>();
    // The content covers the window exactly, so the offsets from CardPlace can be measured from
    // the window's centre.
    GameObject& content = Ui::Cover(window, "Content");
    toggle.selectionContent = content.GetComponent<RectTransform>();
    // A page of cards fits the window: the list never scrolls.
    toggle.contentTravel = 0.0f;
    pager.screen = &screen;
    // Entry 0 of both lists is an empty placeholder, so that index n means card n and line n. Code
    // that walks these lists must expect the empty entry.
    pager.levelButtons.emplace_back();
    pager.levelsBar.emplace_back();
    // The cards first, so card n is the content's child n - 1, as the cards' registration counts.
    for (int position = 1; position <= kCardsPerPage; ++position) {
        GameObject& card = BuildLevelCard(content, position, CardPlace(position), mode.colour);
        // The click component gets both the screen and the pager, as a card's place on the page
        // does not by itself say which level it stands for.
        auto& click = card.AddComponent<LevelOnClick>();
        click.screen = &screen;
        click.pager = &pager;
        pager.levelButtons.emplace_back(&card);
    }
    // The lines follow as children 10 to 19. Adding a line right after its card would put card 2
    // at child 2 instead of child 1.
    for (int position = 1; position <= kCardsPerPage; ++position)
        pager.levelsBar.emplace_back(&BuildLevelLine(content, position, CardPlace(position)));
    Ref<AssaultLevelsUpdation> pages = &pager;
    // The arrows sit at 540 on either side and are 70 wide, so they begin at 505. The outer cards
    // end at 400 + 85 = 485, which keeps the two apart by 20.
    pager.PreviousBtn = &Ui::Press(window, "PreviousPageButton", "<", {70.0f, 140.0f}, {-540.0f, 0.0f},
                                   kButtonColour, [pages] {
                                       if (pages) pages->Previous();
                                   });
    pager.NextBtn =
        &Ui::Press(window, "NextPageButton", ">", {70.0f, 140.0f}, {540.0f, 0.0f}, kButtonColour, [pages] {
            if (pages) pages->Next();
        });
    return toggle;
}

// Builds what the details panel shows for one mode, with its parts hidden until the mode is
// chosen. `screen.headingsMain` must be set before the call, as the heading is created under it.
void BuildModeDetails(GameObject& details, LevelSelectionNew& screen, const ModeCard& mode) {
    const std::size_t slot = Slot(mode.mode);
    Text& heading = Ui::Label(*screen.headingsMain, (std::string(mode.windowName) + "Heading").c_str(),
                              mode.title, 52, {700.0f, 70.0f}, {0.0f, 250.0f});
    heading.gameObject().SetActive(false);
    // The mode value is the index in the three lists filled here, so one number finds the heading,
    // the highlight and the window of a mode.
    screen.Headings[slot] = &heading.gameObject();
    GameObject& highlight = Ui::Block(details, (std::string(mode.windowName) + "Highlight").c_str(),
                                      mode.colour, {700.0f, 8.0f}, {0.0f, 212.0f});
    highlight.GetComponent<Image>()->raycastTarget = false;
    highlight.SetActive(false);
    screen.modesHighlight[slot] = &highlight;
    screen.toggleWindows[slot] = &BuildLevelWindow(details, screen, mode);

    // Same size and place as the list window and created after it, so it covers the list. Its
    // image takes no touches, which makes it a visual cover: the cards below still receive
    // presses.
    GameObject& lock = Ui::Block(details, (std::string(mode.windowName) + "Lock").c_str(), kLockShade,
                                 {1160.0f, 340.0f}, {0.0f, 10.0f});
    lock.GetComponent<Image>()->raycastTarget = false;
    Ui::Label(lock, "Text", "MODE LOCKED", 48, {800.0f, 70.0f}, {});
    lock.SetActive(false);
    GameObject* error = nullptr;
    // Names the campaign modes that get no device error. A new campaign mode belongs in this
    // condition, or it would get the bot match message built for it.
    if (mode.mode != Modes::ASSAULT && mode.mode != Modes::SNIPER && mode.mode != Modes::COVERSTRIKE) {
        error = &Ui::Label(details, (std::string(mode.windowName) + "SpecsError").c_str(),
                           "This device cannot run bot matches", 36, {900.0f, 60.0f}, {0.0f, -200.0f},
                           Color(1.0f, 0.5f, 0.4f, 1.0f))
                     .gameObject();
        error->SetActive(false);
    }
    // Placed under the list: the window ends at 10 - 170 = -160 and this label starts at -175.
    GameObject& tryOnce = Ui::Label(details, (std::string(mode.windowName) + "TryOnce").c_str(), "TRY ONCE",
                                    34, {300.0f, 50.0f}, {-420.0f, -200.0f}, Color(1.0f, 0.85f, 0.3f, 1.0f))
                              .gameObject();
    tryOnce.SetActive(false);
    AssignGatePieces(screen, mode.mode, lock, error, tryOnce);
}

// Builds the controls that the modes of one screen share. They exist once for the panel and ask
// the screen what to do, so they need not know which mode is open.
void BuildDetailsButtons(GameObject& details, LevelSelectionNew& screen) {
    Ref<LevelSelectionNew> self = &screen;
    screen.playButton = &Ui::Press(details, "LevelPlayButton", "PLAY", {280.0f, 90.0f}, {470.0f, -290.0f},
                                   kPlayColour, [self] {
                                       if (self) self->_PlayButton();
                                   });
    // BACK stays inside the carousel and returns to the mode cards, unlike MENU, which leaves the
    // matter to the screen's own closing method.
    Ui::Press(details, "LevelsBackButton", "BACK", {200.0f, 80.0f}, {-520.0f, -290.0f}, kButtonColour,
              [self] {
                  if (!self) return;
                  self->_BackToModeSelection();
                  // Back to the mode cards: the open list closes behind them.
                  if (MainMenuManager::LastLevelToggle) MainMenuManager::LastLevelToggle();
                  // Restores the state in which BuildScreen leaves the screen: top bar and cards
                  // shown, details hidden. The loop goes over pointers to the fields, so it reads
                  // the handles as they are at the press.
                  for (const Ref<GameObject>* panel : {&self->ModesTopBar, &self->ModesPanel})
                      if (*panel) (*panel)->SetActive(true);
                  if (self->ModesDetailsPanel) self->ModesDetailsPanel->SetActive(false);
              });
    Ui::Press(details, "LevelsMenuButton", "MENU", {200.0f, 80.0f}, {-300.0f, -290.0f}, kButtonColour,
              [self] {
                  if (self) self->_CloseLevelSelectionButton();
              });
    Ui::Press(details, "PlusButton", "+ SP", {150.0f, 60.0f}, {-540.0f, 300.0f}, kButtonColour, [self] {
        if (self) self->_PlusButton();
    });
    // An empty holder over the whole panel lets the ratio text and its bar be shown or hidden
    // together through `ratioObject`, while their offsets are still measured from the panel's
    // centre.
    GameObject& ratio = Ui::Cover(details, "ProgressHolder");
    screen.ratioObject = &ratio;
    screen.ratioText = &Ui::Label(ratio, "RatioText", "", 30, {240.0f, 40.0f}, {500.0f, 300.0f});
    screen.fillImage =
        &Ui::Bar(ratio, "RatioBar", {220.0f, 16.0f}, {500.0f, 270.0f}, Color(0.3f, 0.85f, 0.35f, 1.0f));
}

void BuildUnlockPopup(GameObject& screenObject, LevelSelectionNew& screen) {
    // The cover has no image of its own, so touches beside the box reach the mode cards below.
    // This is how a second locked mode can be pressed while the pop-up is open, the case that the
    // card's handler deals with.
    GameObject& popup = Ui::Cover(screenObject, "ModeUnlockPopup", false);
    GameObject& box =
        Ui::Block(popup, "Box", Color(0.12f, 0.14f, 0.2f, 0.97f), {660.0f, 420.0f}, {0.0f, -20.0f});
    Ui::Label(box, "Title", "OPEN THIS MODE", 42, {600.0f, 60.0f}, {0.0f, 160.0f});
    Ui::Label(box, "AdsLabel", "Rewarded ads watched", 26, {600.0f, 40.0f}, {0.0f, 100.0f});
    auto& unlock = popup.AddComponent<ModeUnlock>();
    // Both screens' pop-ups receive the same table, which mixes campaign and bot match modes. A
    // row therefore has to be found by its mode value, not by the card's place on the screen.
    unlock._modes = kModePrices;
    unlock.screen = &screen;
    // These names must match the ones under which MainMenuWidgets::RegisterSprites files its two
    // sprites.
    unlock.gold = "menu-gold";
    unlock.sp = "menu-sp";
    unlock.adCountText = &Ui::Label(box, "AdCountText", "", 36, {300.0f, 50.0f}, {0.0f, 56.0f});
    // White leaves the sprite's own colours unchanged once one is set on the icon.
    GameObject& icon = Ui::Block(box, "CurrencyIcon", Color::white, {48.0f, 48.0f}, {-70.0f, -20.0f});
    unlock.currencyIcon = icon.GetComponent<Image>();
    unlock.currencyText = &Ui::Label(box, "CurrencyText", "", 36, {200.0f, 50.0f}, {40.0f, -20.0f});
    Ref<ModeUnlock> self = &unlock;
    Ref<LevelSelectionNew> owner = &screen;
    Ui::Press(box, "UnlockWatchButton", "WATCH AD", {250.0f, 80.0f}, {-150.0f, -140.0f}, kPlayColour, [self] {
        if (self) self->WatchVideoButton();
    });
    Ui::Press(box, "UnlockBuyButton", "BUY", {250.0f, 80.0f}, {150.0f, -140.0f}, kButtonColour, [self] {
        if (self) self->CurrencyBuyButton();
    });
    // The dimming behind the pop-up belongs to the screen and not to the pop-up, so closing takes
    // two steps. The handler checks the two handles separately, as one may be gone without the
    // other.
    Ui::Press(box, "UnlockCloseButton", "X", {64.0f, 64.0f}, {290.0f, 170.0f}, kButtonColour, [self, owner] {
        if (self) self->CloseButton();
        if (owner && owner->ModesLockedBG) owner->ModesLockedBG->SetActive(false);
    });
    // The cards were built before this pop-up exists. That works because their handlers keep the
    // screen and read this field at the press.
    screen.unlockModePopup = &popup;
}

// Adds the gift pop-up to a finished screen; being the last child, it lies over the cards, the
// details and the unlock pop-up.
void BuildSniperGift(GameObject& screenObject, LevelSelectionNew& screen) {
    GameObject& popup = Ui::Cover(screenObject, "SniperPopUp", false);
    // A Shade lets touches through by default. It is switched back on here so that nothing beneath
    // the gift can be pressed while it is open.
    Ui::Shade(popup, "Shade", Color(0.0f, 0.0f, 0.0f, 0.8f)).GetComponent<Image>()->raycastTarget = true;
    Ui::Label(popup, "Text", "A gift for the sniper road: your first sniper rifle", 38, {1000.0f, 70.0f},
              {0.0f, 60.0f});
    Ref<LevelSelectionNew> self = &screen;
    Ui::Press(popup, "SniperGiftButton", "TAKE IT", {260.0f, 90.0f}, {0.0f, -80.0f}, kPlayColour, [self] {
        if (self) self->HideSniperPopUp();
    });
    screen.sniperPopUp = &popup;
}

// Builds one half of the carousel. The screen component comes first because the builders write
// their pieces into its fields, and cards, details and pop-up follow from back to front. `left` is
// the screen's left edge as a fraction of the content: 0 or 0.5.
GameObject& BuildScreen(GameObject& content, MainMenuManager& menu, const char* name, const char* title,
                        const char* otherSide, const std::vector<ModeCard>& cards, float left) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&content.transform(), false);
    auto& rect = object.AddComponent<RectTransform>();
    // Each screen spans half of the 2560 wide content, so 1280. With left = 0.5 it runs from 0.5
    // to 1.
    rect.anchorMin = {left, 0.0f};
    rect.anchorMax = {left + 0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& screen = object.AddComponent<LevelSelectionNew>();

    GameObject& topBar = Ui::Cover(object, "ModesTopBar");
    Ui::Label(topBar, "Title", title, 52, {700.0f, 70.0f}, {0.0f, 250.0f});
    Ref<MainMenuManager> owner = &menu;
    // The carousel drags between the two screens; this hint slides it there too.
    const float otherEnd = left == 0.0f ? 1.0f : 0.0f;
    // The exact comparison with 0 holds because the callers pass the literals 0.0f and 0.5f. The
    // campaign screen gets "BotMatchesButton", which slides to 1; the other one gets
    // "CampaignButton", which slides to 0.
    Ui::Press(topBar, left == 0.0f ? "BotMatchesButton" : "CampaignButton", otherSide, {300.0f, 70.0f},
              {470.0f, 300.0f}, kButtonColour, [owner, otherEnd] {
                  if (owner && owner->ModeScrollRect)
                      owner->ModeScrollRect->SetNormalizedPosition({otherEnd, 0.5f});
              });
    Ui::Press(topBar, "ModesBackButton", "BACK", {200.0f, 70.0f}, {-520.0f, 300.0f}, kButtonColour, [owner] {
        if (owner) owner->_ModeSelectionBack();
    });
    screen.ModesTopBar = &topBar;
    GameObject& panel = Ui::Cover(object, "ModesPanel");
    screen.ModesPanel = &panel;
    // Three cards land at -380, 0 and 380; being 330 wide, they leave gaps of 50. A fourth would
    // be centred at 760, beyond the half width of 640.
    for (std::size_t i = 0; i < cards.size(); ++i)
        BuildModeCard(panel, screen, cards[i], -380.0f + 380.0f * static_cast<float>(i));
    screen.ModesLockedBG = &Ui::Shade(object, "ModesLockedBG", Color(0.0f, 0.0f, 0.0f, 0.55f), false);

    GameObject& details = Ui::Cover(object, "ModesDetailsPanel", false);
    screen.ModesDetailsPanel = &details;
    // Must come before the loop below, as BuildModeDetails dereferences this field.
    screen.headingsMain = &Ui::Cover(details, "Headings");
    for (const ModeCard& card : cards)
        BuildModeDetails(details, screen, card);
    BuildDetailsButtons(details, screen);
    BuildUnlockPopup(object, screen);
    return object;
}
}  // namespace

// Puts the two screens side by side in a horizontal scroll area and returns it hidden; showing it
// is up to the caller.
GameObject& MainMenuScene::BuildModeCarousel(GameObject& canvas, MainMenuManager& menu) {
    GameObject& carousel = Ui::Cover(canvas, "ModeSelection", false);
    auto& scroll = carousel.AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // The carousel is its own viewport, so what is visible is as wide as the canvas it covers.
    scroll.viewport = carousel.GetComponent<RectTransform>();
    GameObject& content = GameObject::Create("ModeScroller");
    content.transform().SetParent(&carousel.transform(), false);
    auto& rect = content.AddComponent<RectTransform>();
    // Both anchors lie on the parent's left edge, so the x of `sizeDelta` is the real width: 2560
    // for two screens of 1280. Vertically the anchors are spread, so 0 means the parent's full
    // height. The pivot on the left lets the content begin at the campaign screen.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 0.5f};
    rect.sizeDelta = {2560.0f, 0.0f};
    scroll.content = &rect;
    menu.ModeScrollRect = &scroll;
    GameObject& campaign = BuildScreen(content, menu, "CampaignModeSelection", "CAMPAIGN", "BOT MATCHES >",
                                       kCampaignCards, 0.0f);
    BuildSniperGift(campaign, *campaign.GetComponent<LevelSelectionNew>());
    BuildScreen(content, menu, "MultiModeSelection", "BOT MATCHES", "< CAMPAIGN", kBotMatchCards, 0.5f);
    return carousel;
}
