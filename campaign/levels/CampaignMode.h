#pragma once
#include <string_view>

/// The three campaign modes by their menu number, and what differs between them: name, how many
/// levels the player can reach, how many authored layouts serve them, and the current-level key.
namespace CampaignMode {
/// Whether `mode` is Assault, Sniper or the cover mode.
bool IsCampaign(int mode);
/// "assault", "sniper" or "cover" (the program's flag and the level line); "" for other modes.
std::string_view Name(int mode);
/// The mode of a name above; false for any other text.
bool FromName(std::string_view name, int& mode);
/// Levels a player can reach: 5000, 16, 10 (0 outside the campaign).
int LevelCount(int mode);
/// Authored layouts and objective records: 30, 16, 10 (0 outside the campaign).
int LayoutCount(int mode);
/// "currentLevel", "sniperCurrentLevel" or "CoverStrikeCurrentLevel"; "" outside the campaign.
std::string_view CurrentLevelKey(int mode);
}  // namespace CampaignMode
