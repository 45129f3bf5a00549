#pragma once

class GameObject;
class LevelRewardSystem;
class RewardSystem;

/// The greybox widgets of the level-complete screen's road and reward bar.
namespace LevelRoadWidgets {
/// The road under `parent`: every mode's markers in their segments, the gun cards with their claim
/// buttons, the already-owned panel, the levels-left line and the claimed-gun displays; all hidden but
/// the line until the road lays itself out.
LevelRewardSystem& BuildRoad(GameObject& parent);
/// The reward bar inside `panel`: zones of 1.5x to 3x, the sweeping needle, the two amounts and the
/// claim button "RewardBarClaimButton".
RewardSystem& BuildBar(GameObject& panel);
}  // namespace LevelRoadWidgets
