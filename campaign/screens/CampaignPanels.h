#pragma once

class GameManager;
class GameObject;

/// The campaign level's HUD and panels as greybox screens, wired into the level's manager: the HUD
/// (health, kills, level, gadgets), objectives, secret crate, level-start guns, lucky boxes, the
/// complete label and panel, the fail loading screen and panel, the loading overlay and countdown.
namespace CampaignPanels {
/// Builds them into the scene being built; `playerHud` is the rig's own HUD, shown with the level's.
void Build(GameManager& manager, GameObject* playerHud);
}  // namespace CampaignPanels
