/*
 * Turns the stored progress of a mode into a RoadView, without touching the scene. Lay reads the
 * mode's road key, takes one off for the levels done, and derives segment, markers and levels left
 * from that number. Finished and JustPassedCard also consult the unlock and next-level keys. The
 * card is worked out separately from the finished state, so both can be set at once.
 */
#include "campaign/road/LevelRoadRules.h"

#include <algorithm>
#include <string>

#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"

namespace LevelRoadRules {

// The order matters: LevelRoadWidgets appends cards and displays in this order, so display must
// equal the row's index, and card must count up from 0 within each mode.
const std::array<RoadGun, 9> kGuns = {{
    {"weapon7", LevelSelectionNew::ASSAULT, 0, 0},
    {"weapon8", LevelSelectionNew::ASSAULT, 1, 1},
    {"weapon4", LevelSelectionNew::ASSAULT, 2, 2},
    {"weapon9", LevelSelectionNew::ASSAULT, 3, 3},
    {"weapon23", LevelSelectionNew::SNIPER, 0, 4},
    {"weapon24", LevelSelectionNew::SNIPER, 1, 5},
    {"weapon22", LevelSelectionNew::SNIPER, 2, 6},
    {"weapon10", LevelSelectionNew::COVERSTRIKE, 0, 7},
    {"weapon6", LevelSelectionNew::COVERSTRIKE, 1, 8},
}};

namespace {
int Key(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}

bool Unlocked(std::string_view prefix, int level) {
    return Key(std::string(prefix) + std::to_string(level)) == 1;
}

// The segment that holds level c: 0 up to level 5, 1 up to 10...; none above the last.
int SegmentOf(int mode, int done) {
    const int segments = SegmentCount(mode);
    // The cover road keeps its second segment for any count above 5, even past 10, so it never
    // reaches the -1 below.
    if (mode == LevelSelectionNew::COVERSTRIKE && done > 5) return 1;
    for (int k = 0; k < segments; ++k)
        if (done <= 5 * (k + 1)) return k;
    return -1;
}

// Whether the whole road is to be hidden; a is the road key's value, one more than the levels
// done.
bool Finished(int mode, int a) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT: {
            const int next = Key("nextLevel");
            // A nextLevel of 22 or more is enough alone. The values 1 and 21 satisfy neither side
            // and leave the road standing.
            return (a >= 21 && Unlocked("levelUnlocked-", 20) && next >= 2 && next <= 20) || next >= 22;
        }
        case LevelSelectionNew::SNIPER:
            return a >= 16 && Unlocked("sniperLevelUnlocked-", 16) && Key("sniperNextLevel") >= 16;
        default: {
            const int next = Key("CoverStrikeNextLevel");
            return a >= 11 && Unlocked("CoverStrikeLevelUnlocked-", 10) && next >= 2 && next <= 10;
        }
    }
}

// The card of the segment the road has just passed, -1 when it has passed none just now.
int JustPassedCard(int mode, int a) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            // The match is exact, so a card is offered only while the key rests just past a
            // segment. With a = 11 and level 10 unlocked, k = 1 gives card 1, weapon8.
            for (int k = 0; k < 4; ++k)
                if (a == 5 * (k + 1) + 1 && Unlocked("levelUnlocked-", 5 * (k + 1))) return k;
            return -1;
        case LevelSelectionNew::SNIPER:
            if (a == 6 && Unlocked("sniperLevelUnlocked-", 5)) return 0;
            if (a == 11 && Unlocked("sniperLevelUnlocked-", 10)) return 1;
            // Once level 16 is unlocked as well, the last Sniper card is no longer offered.
            if (a == 16 && Unlocked("sniperLevelUnlocked-", 15) && !Unlocked("sniperLevelUnlocked-", 16))
                return 2;
            return -1;
        default:
            if (a == 6 && Unlocked("CoverStrikeLevelUnlocked-", 5)) return 0;
            if (a == 11 && Unlocked("CoverStrikeLevelUnlocked-", 10) && Key("CoverStrikeNextLevel") == 1)
                return 1;
            return -1;
    }
}

std::string_view RoadKey(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return "AssaultFullUnlocked";
        case LevelSelectionNew::SNIPER:
            return "SniperFullUnlocked";
        default:
            return "CoverFullUnlocked";
    }
}
}  // namespace

const RoadGun* GunNamed(std::string_view name) {
    for (const RoadGun& gun : kGuns)
        if (gun.name == name) return &gun;
    return nullptr;
}

int MarkerCount(int mode) {
    return SegmentCount(mode) * 5;
}

int SegmentCount(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return 4;
        case LevelSelectionNew::SNIPER:
            return 3;
        case LevelSelectionNew::COVERSTRIKE:
            return 2;
        default:
            return 0;
    }
}

RoadView Lay(int mode) {
    RoadView view;
    // A mode without segments returns the default view, whose known = false tells the caller to
    // leave the screen alone.
    if (SegmentCount(mode) == 0) return view;
    view.known = true;
    const int a = Key(RoadKey(mode));
    const int done = a - 1;
    view.finished = Finished(mode, a);
    if (!view.finished) {
        view.segment = SegmentOf(mode, done);
        // Clamped because an unset key gives done = -1, and a large one would run past the mode's
        // markers.
        view.markers = std::max(0, std::min(done, MarkerCount(mode)));
        // With a = 8, done is 7: segment 1, seven markers and 10 - 7 = 3 levels left. Before the
        // first level is done the number stays -1 and the text is left as it is.
        if (done >= 1 && view.segment >= 0) view.levelsLeft = 5 * (view.segment + 1) - done;
    }
    view.card = JustPassedCard(mode, a);
    if (view.card >= 0) {
        // A gun's name doubles as its owned key, where 1 means owned.
        for (const RoadGun& gun : kGuns)
            if (gun.mode == mode && gun.card == view.card) view.cardOwned = Key(gun.name) == 1;
    }
    return view;
}

}  // namespace LevelRoadRules
