#pragma once
#include <array>
#include <string_view>

/// The level road of a campaign mode: segments of five levels, each ending in a gun. What the road
/// shows follows from the store alone, so it is worked out here and applied by LevelRewardSystem.
namespace LevelRoadRules {

/// One road gun: its reward name (also its owned key), the mode's card and the claimed display.
struct RoadGun {
    std::string_view name;
    int mode;
    int card;
    int display;
};

/// The nine road guns, in claimed-display order.
extern const std::array<RoadGun, 9> kGuns;

/// The road gun of a reward name, or none.
const RoadGun* GunNamed(std::string_view name);

/// What the road shows for the store as it stands.
struct RoadView {
    bool known = false;      ///< a campaign mode with a road; otherwise nothing is touched
    int segment = -1;        ///< the segment shown, -1 none
    int markers = 0;         ///< markers 0 .. markers - 1 are shown
    bool finished = false;   ///< the whole road is hidden
    int levelsLeft = -1;     ///< the levels-left number, -1: the text keeps its value
    int card = -1;           ///< the mode's gun card shown, -1 none
    bool cardOwned = false;  ///< the card's gun is owned: the already-owned panel instead
};

/// The road of `mode` (LevelSelectionNew's numbering).
RoadView Lay(int mode);

/// How many markers, segments and cards the mode's road has (0 for modes without a road).
int MarkerCount(int mode);
int SegmentCount(int mode);

}  // namespace LevelRoadRules
